#pragma once
// The standard coroutine types under one name, engine::coro. The browser build's libc++
// still ships them only as <experimental/coroutine> (namespace std::experimental); every
// other standard library we build with has <coroutine>.
//
// BW_SYMMETRIC_TRANSFER says whether an await may hand over to another sequence by returning
// its handle. That is a tail call, which WebAssembly has only as an optional feature (not on
// every tablet's browser); without it the scheduler resumes the handed-over sequence itself,
// from its loop, so the stack never grows either way.
#ifndef BW_SYMMETRIC_TRANSFER
#ifdef __EMSCRIPTEN__
#define BW_SYMMETRIC_TRANSFER 0
#else
#define BW_SYMMETRIC_TRANSFER 1
#endif
#endif

#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#endif
