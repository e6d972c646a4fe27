// Draws written straight into the frame's own surface, where SDL's own path is slow.
#include "engine/render/SdlRenderBackend.h"

#include "engine/render/SdlPixels.h"

#include <SDL.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define BW_OWNED_AVX2 1
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
using namespace sdlpixels;

#if defined(BW_OWNED_AVX2)
namespace {
// Eight pixels at a time where the processor has AVX2 (asked at run time: the game is
// built for any x86-64).
bool HasAvx2();
__attribute__((target("avx2"))) int BlendFillRowEight(Uint32* p, int w, Uint32 inva, __m128i add2);
}  // namespace
#endif

// Whether a draw can go straight into the frame's own surface (an ARGB layout SDL keeps
// the colour of in both: a window's unused top byte gets the alpha), and the clip it
// keeps to. Unusable: the surface is not ours or the clip SDL holds is not known here, so
// SDL draws it; Hidden: the clip leaves nothing to draw.
SdlRenderBackend::Owned SdlRenderBackend::OwnedClip(SDL_Rect& clip) const {
  if (!surface_ || SDL_MUSTLOCK(surface_)) return Owned::Unusable;
  const Uint32 f = surface_->format->format;
  if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return Owned::Unusable;
  clip = {0, 0, surface_->w, surface_->h};
  if (appliedClipOn_ == 1) {
    SDL_Rect cr{appliedClip_.x, appliedClip_.y, appliedClip_.w, appliedClip_.h};
    if (!SDL_IntersectRect(&clip, &cr, &clip)) return Owned::Hidden;
  } else if (appliedClipOn_ != 0) {
    return Owned::Unusable;
  }
  return Owned::Clip;
}

// A translucent fill over pixels we own (dimmed screens behind popups cover the whole
// frame, and SDL blends them a pixel at a time). The arithmetic is SDL's own blend of a
// filled rectangle, so the picture is the same; the loop is one the compiler vectorises.
bool SdlRenderBackend::BlendFillOwned(const RectF& r, Color c) {
  SDL_Rect clip;
  if (const Owned o = OwnedClip(clip); o != Owned::Clip) return o == Owned::Hidden;
  SDL_RenderFlush(renderer_);  // what was asked before lands first
  BlendFillSurface(surface_, clip, r, c);
  return true;
}

void SdlRenderBackend::BlendFillSurface(SDL_Surface* s, const SDL_Rect& clip, const RectF& r, Color c, int lanes) {
  // The rectangle as SDL's software renderer rounds it, inside the clip.
  SDL_Rect box{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
               std::max(static_cast<int>(r.h), 1)};
  SDL_Rect area;
  if (!SDL_IntersectRect(&box, &clip, &area)) return;
  const Uint32 a = ToByte(c.a), inva = 255 - a;
  const Uint32 sr = ToByte(c.r) * a / 255, sg = ToByte(c.g) * a / 255, sb = ToByte(c.b) * a / 255;
  // Two channels a word: (channel * inva) / 255 for both at once, rounded down like SDL.
  const Uint32 addRB = (sr << 16) | sb, addAG = (a << 16) | sg;
#if defined(__SSE2__)
  // Four pixels at a time in 16-bit lanes; the same sums as the word-wise loop below.
  const __m128i vinva = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i one = _mm_set1_epi16(1);
  const __m128i add = _mm_set_epi16(static_cast<short>(a), static_cast<short>(sr), static_cast<short>(sg),
                                    static_cast<short>(sb), static_cast<short>(a), static_cast<short>(sr),
                                    static_cast<short>(sg), static_cast<short>(sb));
  const __m128i zero = _mm_setzero_si128();
  auto blend8 = [&](__m128i x) {  // 8 channels: x * inva / 255 + add
    x = _mm_mullo_epi16(x, vinva);
    x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    return _mm_add_epi16(x, add);
  };
#endif
  for (int y = area.y; y < area.y + area.h; ++y) {
    Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + area.x;
    int x = 0;
#if defined(BW_OWNED_AVX2)
    if (lanes >= 8 && HasAvx2()) x = BlendFillRowEight(p, area.w, inva, add);
#endif
#if defined(__SSE2__)
    for (; lanes >= 4 && x + 4 <= area.w; x += 4) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
      __m128i lo = blend8(_mm_unpacklo_epi8(v, zero)), hi = blend8(_mm_unpackhi_epi8(v, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < area.w; ++x) {
      const Uint32 d = p[x];
      p[x] = (Div255Pairs((d & 0x00ff00ffu) * inva) + addRB) |
             ((Div255Pairs(((d >> 8) & 0x00ff00ffu) * inva) + addAG) << 8);
    }
  }
}

namespace {
// What a turned draw reads: the picture's texels (its `src` part, `base` at its top-left
// texel, `pitch` texels a row) and the tint.
struct TurnedSource {
  const Uint32* base;
  int pitch, sw, sh;
  Uint32 mr, mg, mb, ma;
  bool tinted;
};

// The four texels round the spot (u, v) (16.16 texel coordinates, texel centres on the
// halves), clamped at the picture's edge.
inline void TurnedTexels(const TurnedSource& s, int64_t u, int64_t v, Uint32& t00, Uint32& t01, Uint32& t10,
                         Uint32& t11) {
  const int64_t fu = u - 0x8000, fv = v - 0x8000;
  const int tx = static_cast<int>(fu >> 16), ty = static_cast<int>(fv >> 16);
  const int tx0 = std::max(tx, 0), ty0 = std::max(ty, 0);
  const int tx1 = std::min(tx + 1, s.sw - 1), ty1 = std::min(ty + 1, s.sh - 1);
  const Uint32* r0 = s.base + ty0 * s.pitch;
  const Uint32* r1 = s.base + ty1 * s.pitch;
  t00 = r0[tx0], t01 = r0[tx1], t10 = r1[tx0], t11 = r1[tx1];
}

// One pixel of a turned picture: bilinear from the four texels round (u, v), the tint,
// blended over `out`. The one truth the four-pixel path below keeps to the bit.
inline void TurnedPixel(const TurnedSource& s, int64_t u, int64_t v, Uint32& out) {
  Uint32 t00, t01, t10, t11;
  TurnedTexels(s, u, v, t00, t01, t10, t11);
  if ((t00 | t01 | t10 | t11) >> 24 == 0) return;  // clear all round
  const int64_t fu = u - 0x8000, fv = v - 0x8000;
  const Uint32 wx = static_cast<Uint32>((fu >> 8) & 255), wy = static_cast<Uint32>((fv >> 8) & 255);
  Uint32 ta, tr, tg, tb;  // premultiplied
  if (t00 == t01 && t00 == t10 && t00 == t11) {
    ta = t00 >> 24;
    if (ta == 255 && !s.tinted) {
      out = t00;
      return;
    }
    tr = Div255(((t00 >> 16) & 255) * ta);
    tg = Div255(((t00 >> 8) & 255) * ta);
    tb = Div255((t00 & 255) * ta);
  } else {
    // Weights out of 256 * 256, the colours premultiplied so a clear texel adds nothing.
    const Uint32 w00 = (256 - wx) * (256 - wy), w01 = wx * (256 - wy), w10 = (256 - wx) * wy, w11 = wx * wy;
    Uint32 sa = 0, sr = 0, sg = 0, sb = 0;
    for (auto [t, w] : {std::pair{t00, w00}, std::pair{t01, w01}, std::pair{t10, w10}, std::pair{t11, w11}}) {
      const Uint32 al = t >> 24, aw = al * w;
      sa += aw;
      sr += ((t >> 16) & 255) * (aw >> 8);
      sg += ((t >> 8) & 255) * (aw >> 8);
      sb += (t & 255) * (aw >> 8);
    }
    ta = (sa + 0x8000) >> 16;
    tr = std::min((sr / 255 + 0x80) >> 8, ta);
    tg = std::min((sg / 255 + 0x80) >> 8, ta);
    tb = std::min((sb / 255 + 0x80) >> 8, ta);
  }
  if (s.tinted) {
    ta = Div255(ta * s.ma);
    tr = Div255(Div255(tr * s.mr) * s.ma);
    tg = Div255(Div255(tg * s.mg) * s.ma);
    tb = Div255(Div255(tb * s.mb) * s.ma);
  }
  if (ta == 0) return;
  const Uint32 o = out, ia = 255 - ta;
  const Uint32 orr = (o >> 16) & 255, og = (o >> 8) & 255, ob = o & 255, oa = o >> 24;
  out = ((ta + Div255(oa * ia)) << 24) | ((tr + Div255(orr * ia)) << 16) | ((tg + Div255(og * ia)) << 8) |
        (tb + Div255(ob * ia));
}

#if defined(__SSE2__)
// Four texel pairs (two side by side each) split into the left and the right texels.
inline void SplitPairs(const __m128i* r, __m128i& left, __m128i& right) {
  const __m128 p01 = _mm_castsi128_ps(_mm_unpacklo_epi64(r[0], r[1]));
  const __m128 p23 = _mm_castsi128_ps(_mm_unpacklo_epi64(r[2], r[3]));
  left = _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0)));
  right = _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1)));
}

// Whether the spots of n columns from (u, v) all lie inside the picture's texel centres,
// so each one's four texels sit side by side with no clamping. The spots run straight
// along the row: the first and the last tell.
inline bool SpotsInside(const TurnedSource& s, int64_t u, int64_t v, int64_t stepU, int64_t stepV, int n) {
  const int64_t lastU = (static_cast<int64_t>(s.sw) - 1) << 16, lastV = (static_cast<int64_t>(s.sh) - 1) << 16;
  const int64_t un = u + (n - 1) * stepU, vn = v + (n - 1) * stepV;
  return std::min(u, un) >= 0x8000 && std::max(u, un) < lastU + 0x8000 && std::min(v, vn) >= 0x8000 &&
         std::max(v, vn) < lastV + 0x8000;
}

// Columns [x, x1) of a row four pixels at a time, one pixel in each 32-bit lane, to the
// bit what TurnedPixel gives: every sum there is a whole number below 2^24, so in single
// floats the products and sums are exact, and the rounded division by 255 is the
// multiply-and-shift of Div255Round256. A clear texel, a clear tint or a pixel clear all
// round blends to the pixel under it, so only whole clear quads are passed by. (u, v) is
// column x's spot and is moved on with it; returns the first column not drawn (fewer
// than four are left).
int TurnedRowFour(const TurnedSource& s, int64_t& u, int64_t& v, int64_t stepU, int64_t stepV, Uint32* out, int x,
                  int x1) {
  if (x + 4 > x1) return x;
  const __m128i m255 = _mm_set1_epi32(255), alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i zero = _mm_setzero_si128(), one16 = _mm_set1_epi16(1);
  const __m128i halfUp = _mm_set1_epi32(0x8000), roundAdd = _mm_set1_epi32(32640), mul8081 = _mm_set1_epi32(0x8081);
  const __m128 k256 = _mm_set1_ps(256.0f), kInv256 = _mm_set1_ps(1.0f / 256.0f);
  // In 16-bit lanes.
  auto div255 = [&](__m128i p) {  // floor(p / 255), p up to 255 * 255
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, one16), _mm_srli_epi16(p, 8)), 8);
  };
  auto mul = [](__m128i a, __m128i b) { return _mm_mullo_epi16(a, b); };  // products below 2^16
  auto pick = [](__m128i m, __m128i a, __m128i b) { return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b)); };
  auto chan = [&](__m128i t, int shift) { return _mm_and_si128(_mm_srli_epi32(t, shift), m255); };
  auto lanes = [](int64_t first, int64_t step) {
    auto at = [&](int i) { return static_cast<int>(static_cast<uint32_t>(first + i * step - 0x8000)); };
    return _mm_set_epi32(at(3), at(2), at(1), at(0));
  };
  // The spots less half a texel, in lanes (each lane's spot is inside the picture, so it
  // fits; moving on by four columns wraps the same way the true value does).
  __m128i fu = lanes(u, stepU), fv = lanes(v, stepV);
  const __m128i fourU = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(4 * stepU)));
  const __m128i fourV = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(4 * stepV)));
  // The tint and the blend in 16-bit lanes, two pixels a register.
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0), full = _mm_set1_epi16(255);
  const __m128i mod = _mm_set_epi16(255, static_cast<short>(s.mr), static_cast<short>(s.mg), static_cast<short>(s.mb),
                                    255, static_cast<short>(s.mr), static_cast<short>(s.mg), static_cast<short>(s.mb));
  const __m128i fade = _mm_set1_epi16(static_cast<short>(s.ma));
  auto alphaOf = [](__m128i p) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xff), 0xff); };
  auto premultiplied = [&](__m128i t) {  // a texel's own colour times its alpha, the alpha kept
    auto two = [&](__m128i p) { return div255(mul(_mm_or_si128(p, alphaLane), alphaOf(p))); };
    return _mm_packus_epi16(two(_mm_unpacklo_epi8(t, zero)), two(_mm_unpackhi_epi8(t, zero)));
  };
  auto blend = [&](__m128i p, __m128i o) {  // premultiplied p tinted, over o
    if (s.tinted) p = div255(mul(div255(mul(p, mod)), fade));
    return _mm_add_epi16(p, div255(mul(o, _mm_sub_epi16(full, alphaOf(p)))));
  };
  for (; x + 4 <= x1; x += 4) {
    Uint32 a[4], b[4], c[4], d[4];
    __m128i t00, t01, t10, t11;
    if (SpotsInside(s, u, v, stepU, stepV, 4)) {
      __m128i r0[4], r1[4];
      for (int i = 0; i < 4; ++i, u += stepU, v += stepV) {
        const Uint32* at = s.base + ((v - 0x8000) >> 16) * s.pitch + ((u - 0x8000) >> 16);
        r0[i] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
        r1[i] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + s.pitch));
      }
      SplitPairs(r0, t00, t01);
      SplitPairs(r1, t10, t11);
    } else {
      for (int i = 0; i < 4; ++i, u += stepU, v += stepV) TurnedTexels(s, u, v, a[i], b[i], c[i], d[i]);
      auto gather = [](const Uint32* t) {
        return _mm_set_epi32(static_cast<int>(t[3]), static_cast<int>(t[2]), static_cast<int>(t[1]),
                             static_cast<int>(t[0]));
      };
      t00 = gather(a), t01 = gather(b), t10 = gather(c), t11 = gather(d);
    }
    const __m128i spotU = fu, spotV = fv;
    fu = _mm_add_epi32(fu, fourU);
    fv = _mm_add_epi32(fv, fourV);
    const __m128i all = _mm_or_si128(_mm_or_si128(t00, t01), _mm_or_si128(t10, t11));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(all, alphaBits), zero)) == 0xffff) continue;
    const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(t00, t01), _mm_cmpeq_epi32(t00, t10)),
                                       _mm_cmpeq_epi32(t00, t11));
    const int sameMask = _mm_movemask_epi8(same);
    if (!s.tinted && sameMask == 0xffff &&
        _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t00, alphaBits), alphaBits)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), t00);
      continue;
    }
    __m128i p = zero;  // premultiplied
    if (sameMask != 0xffff) {
      const __m128 wx = _mm_cvtepi32_ps(chan(spotU, 8)), wy = _mm_cvtepi32_ps(chan(spotV, 8));
      const __m128 ix = _mm_sub_ps(k256, wx), iy = _mm_sub_ps(k256, wy);
      __m128 sa = _mm_setzero_ps(), sr = sa, sg = sa, sb = sa;
      auto add = [&](__m128i t, __m128 w) {
        const __m128 aw = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(t, 24)), w);
        const __m128 m = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_mul_ps(aw, kInv256)));  // aw >> 8
        sa = _mm_add_ps(sa, aw);
        sr = _mm_add_ps(sr, _mm_mul_ps(_mm_cvtepi32_ps(chan(t, 16)), m));
        sg = _mm_add_ps(sg, _mm_mul_ps(_mm_cvtepi32_ps(chan(t, 8)), m));
        sb = _mm_add_ps(sb, _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(t, m255)), m));
      };
      add(t00, _mm_mul_ps(ix, iy));
      add(t01, _mm_mul_ps(wx, iy));
      add(t10, _mm_mul_ps(ix, wy));
      add(t11, _mm_mul_ps(wx, wy));
      auto rounded = [&](__m128 sum) {  // (sum / 255 + 0x80) >> 8
        const __m128i z = _mm_srli_epi32(_mm_add_epi32(_mm_cvttps_epi32(sum), roundAdd), 8);
        return _mm_srli_epi32(_mm_mulhi_epu16(z, mul8081), 7);
      };
      const __m128i ta = _mm_srli_epi32(_mm_add_epi32(_mm_cvttps_epi32(sa), halfUp), 16);
      const __m128i tr = _mm_min_epi16(rounded(sr), ta), tg = _mm_min_epi16(rounded(sg), ta);
      const __m128i tb = _mm_min_epi16(rounded(sb), ta);
      p = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(ta, 24), _mm_slli_epi32(tr, 16)),
                       _mm_or_si128(_mm_slli_epi32(tg, 8), tb));
    }
    if (sameMask != 0) p = pick(same, premultiplied(t00), p);  // one texel all round: its own colour
    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
    const __m128i lo = blend(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(o, zero));
    const __m128i hi = blend(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(o, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
  }
  return x;
}
#endif

#if defined(BW_OWNED_AVX2)
// The same eight pixels at a time, where the processor has AVX2 (asked at run time: the
// game is built for any x86-64), the row's end too. Written out without lambdas: they
// would not take the function's instruction set.
#define BW_AVX2 __attribute__((target("avx2")))
BW_AVX2 inline __m256i Div255x16(__m256i p) {  // floor(p / 255) in 16-bit lanes, p up to 255 * 255
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(p, _mm256_set1_epi16(1)), _mm256_srli_epi16(p, 8)), 8);
}
BW_AVX2 inline __m256i AlphaOf16(__m256i p) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xff), 0xff); }
BW_AVX2 inline __m256i Premultiplied16(__m256i p) {
  const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  return Div255x16(_mm256_mullo_epi16(_mm256_or_si256(p, alphaLane), AlphaOf16(p)));
}
BW_AVX2 inline __m256i Blend16(__m256i p, __m256i o, bool tinted, __m256i mod, __m256i fade) {
  if (tinted) p = Div255x16(_mm256_mullo_epi16(Div255x16(_mm256_mullo_epi16(p, mod)), fade));
  const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), AlphaOf16(p));
  return _mm256_add_epi16(p, Div255x16(_mm256_mullo_epi16(o, ia)));
}
template <int kShift>
BW_AVX2 inline __m256i Chan32(__m256i t) {
  return _mm256_and_si256(_mm256_srli_epi32(t, kShift), _mm256_set1_epi32(255));
}
BW_AVX2 inline void AddTexel(__m256i t, __m256 w, __m256& sa, __m256& sr, __m256& sg, __m256& sb) {
  const __m256 aw = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(t, 24)), w);
  const __m256 m = _mm256_cvtepi32_ps(_mm256_cvttps_epi32(_mm256_mul_ps(aw, _mm256_set1_ps(1.0f / 256.0f))));
  sa = _mm256_add_ps(sa, aw);
  sr = _mm256_add_ps(sr, _mm256_mul_ps(_mm256_cvtepi32_ps(Chan32<16>(t)), m));
  sg = _mm256_add_ps(sg, _mm256_mul_ps(_mm256_cvtepi32_ps(Chan32<8>(t)), m));
  sb = _mm256_add_ps(sb, _mm256_mul_ps(_mm256_cvtepi32_ps(Chan32<0>(t)), m));
}
BW_AVX2 inline __m256i Rounded32(__m256 sum) {  // (sum / 255 + 0x80) >> 8
  const __m256i z = _mm256_srli_epi32(_mm256_add_epi32(_mm256_cvttps_epi32(sum), _mm256_set1_epi32(32640)), 8);
  return _mm256_srli_epi32(_mm256_mulhi_epu16(z, _mm256_set1_epi32(0x8081)), 7);
}

BW_AVX2 int TurnedRowEight(const TurnedSource& s, int64_t& u, int64_t& v, int64_t stepU, int64_t stepV, Uint32* out,
                           int x, int x1) {
  if (x >= x1) return x;
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i zero = _mm256_setzero_si256();
  const __m256 k256 = _mm256_set1_ps(256.0f);
  const short mr = static_cast<short>(s.mr), mg = static_cast<short>(s.mg), mb = static_cast<short>(s.mb);
  const __m256i mod = _mm256_set_epi16(255, mr, mg, mb, 255, mr, mg, mb, 255, mr, mg, mb, 255, mr, mg, mb);
  const __m256i fade = _mm256_set1_epi16(static_cast<short>(s.ma));
  int spot[2][8];
  for (int i = 0; i < 8; ++i) {
    spot[0][i] = static_cast<int>(static_cast<uint32_t>(u + i * stepU - 0x8000));
    spot[1][i] = static_cast<int>(static_cast<uint32_t>(v + i * stepV - 0x8000));
  }
  __m256i fu = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(spot[0]));
  __m256i fv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(spot[1]));
  const __m256i eightU = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(8 * stepU)));
  const __m256i eightV = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(8 * stepV)));
  const __m256i laneNo = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  // A row's last few pixels go as one more eight, the lanes past its end clear and left
  // unwritten.
  for (; x < x1; x += 8) {
    const int n = std::min(8, x1 - x);
    const bool whole = n == 8;
    const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), laneNo);
    __m256i t00, t01, t10, t11;
    if (whole && SpotsInside(s, u, v, stepU, stepV, 8)) {
      __m128i r0[8], r1[8];
      for (int i = 0; i < 8; ++i, u += stepU, v += stepV) {
        const Uint32* at = s.base + ((v - 0x8000) >> 16) * s.pitch + ((u - 0x8000) >> 16);
        r0[i] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
        r1[i] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + s.pitch));
      }
      __m128i l0, l1, rr0, rr1;
      SplitPairs(r0, l0, rr0);
      SplitPairs(r0 + 4, l1, rr1);
      t00 = _mm256_set_m128i(l1, l0), t01 = _mm256_set_m128i(rr1, rr0);
      SplitPairs(r1, l0, rr0);
      SplitPairs(r1 + 4, l1, rr1);
      t10 = _mm256_set_m128i(l1, l0), t11 = _mm256_set_m128i(rr1, rr0);
    } else {
      alignas(32) Uint32 q[4][8];
      for (int i = 0; i < n; ++i, u += stepU, v += stepV) TurnedTexels(s, u, v, q[0][i], q[1][i], q[2][i], q[3][i]);
      for (int i = n; i < 8; ++i)
        for (auto& t : q) t[i] = 0;
      t00 = _mm256_load_si256(reinterpret_cast<const __m256i*>(q[0]));
      t01 = _mm256_load_si256(reinterpret_cast<const __m256i*>(q[1]));
      t10 = _mm256_load_si256(reinterpret_cast<const __m256i*>(q[2]));
      t11 = _mm256_load_si256(reinterpret_cast<const __m256i*>(q[3]));
    }
    const __m256i spotU = fu, spotV = fv;
    fu = _mm256_add_epi32(fu, eightU);
    fv = _mm256_add_epi32(fv, eightV);
    const __m256i all = _mm256_or_si256(_mm256_or_si256(t00, t01), _mm256_or_si256(t10, t11));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(all, alphaBits), zero)) == -1) continue;
    const __m256i same = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpeq_epi32(t00, t01), _mm256_cmpeq_epi32(t00, t10)), _mm256_cmpeq_epi32(t00, t11));
    const int sameMask = _mm256_movemask_epi8(same);
    if (!s.tinted && sameMask == -1 &&
        _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(t00, alphaBits), alphaBits)) == -1) {
      if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), t00);
      else _mm256_maskstore_epi32(reinterpret_cast<int*>(out + x), keep, t00);
      continue;
    }
    __m256i p = zero;  // premultiplied
    if (sameMask != -1) {
      const __m256 wx = _mm256_cvtepi32_ps(Chan32<8>(spotU)), wy = _mm256_cvtepi32_ps(Chan32<8>(spotV));
      const __m256 ix = _mm256_sub_ps(k256, wx), iy = _mm256_sub_ps(k256, wy);
      __m256 sa = _mm256_setzero_ps(), sr = sa, sg = sa, sb = sa;
      AddTexel(t00, _mm256_mul_ps(ix, iy), sa, sr, sg, sb);
      AddTexel(t01, _mm256_mul_ps(wx, iy), sa, sr, sg, sb);
      AddTexel(t10, _mm256_mul_ps(ix, wy), sa, sr, sg, sb);
      AddTexel(t11, _mm256_mul_ps(wx, wy), sa, sr, sg, sb);
      const __m256i ta = _mm256_srli_epi32(_mm256_add_epi32(_mm256_cvttps_epi32(sa), _mm256_set1_epi32(0x8000)), 16);
      const __m256i tr = _mm256_min_epi32(Rounded32(sr), ta), tg = _mm256_min_epi32(Rounded32(sg), ta);
      const __m256i tb = _mm256_min_epi32(Rounded32(sb), ta);
      p = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(ta, 24), _mm256_slli_epi32(tr, 16)),
                          _mm256_or_si256(_mm256_slli_epi32(tg, 8), tb));
    }
    if (sameMask != 0) {  // one texel all round: its own colour
      const __m256i e = _mm256_packus_epi16(Premultiplied16(_mm256_unpacklo_epi8(t00, zero)),
                                            Premultiplied16(_mm256_unpackhi_epi8(t00, zero)));
      p = _mm256_blendv_epi8(p, e, same);
    }
    const __m256i o = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + x))
                            : _mm256_maskload_epi32(reinterpret_cast<const int*>(out + x), keep);
    const __m256i lo = Blend16(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(o, zero), s.tinted, mod, fade);
    const __m256i hi = Blend16(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(o, zero), s.tinted, mod, fade);
    const __m256i px = _mm256_packus_epi16(lo, hi);
    if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), px);
    else _mm256_maskstore_epi32(reinterpret_cast<int*>(out + x), keep, px);
  }
  return std::min(x, x1);
}

// A picture's row blended texel for pixel eight at a time: BlendPictureSurface's sums.
BW_AVX2 int BlendPictureRowEight(const Uint32* in, Uint32* out, int w, bool tinted, Uint32 mr, Uint32 mg, Uint32 mb,
                                 Uint32 ma) {
  const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  const __m256i full = _mm256_set1_epi16(255);
  const short r = static_cast<short>(mr), g = static_cast<short>(mg), b = static_cast<short>(mb),
              a = static_cast<short>(ma);
  const __m256i mod = _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
    const __m256i sa = _mm256_and_si256(t, opaque);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1) continue;  // clear: nothing lands
    if (!tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, opaque)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), t);
      continue;
    }
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + x));
    __m256i half[2];
    for (int k = 0; k < 2; ++k) {
      __m256i p = k ? _mm256_unpackhi_epi8(t, zero) : _mm256_unpacklo_epi8(t, zero);
      const __m256i under = k ? _mm256_unpackhi_epi8(o, zero) : _mm256_unpacklo_epi8(o, zero);
      if (tinted) p = Div255x16(_mm256_mullo_epi16(p, mod));
      const __m256i al = AlphaOf16(p);
      p = Div255x16(_mm256_mullo_epi16(_mm256_or_si256(p, alphaLane), al));  // alpha stays
      half[k] = _mm256_add_epi16(p, Div255x16(_mm256_mullo_epi16(under, _mm256_sub_epi16(full, al))));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(half[0], half[1]));
  }
  return x;
}
// A row of the frame under a translucent fill, eight pixels at a time: BlendFillSurface's
// sums (`add` holds the fill's premultiplied colour in the 16-bit lanes of two pixels).
BW_AVX2 int BlendFillRowEight(Uint32* p, int w, Uint32 inva, __m128i add2) {
  const __m256i vinva = _mm256_set1_epi16(static_cast<short>(inva)), one = _mm256_set1_epi16(1);
  const __m256i zero = _mm256_setzero_si256(), add = _mm256_broadcastsi128_si256(add2);
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x));
    __m256i half[2];
    for (int k = 0; k < 2; ++k) {
      __m256i c = _mm256_mullo_epi16(k ? _mm256_unpackhi_epi8(v, zero) : _mm256_unpacklo_epi8(v, zero), vinva);
      c = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(c, one), _mm256_srli_epi16(c, 8)), 8);
      half[k] = _mm256_add_epi16(c, add);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + x), _mm256_packus_epi16(half[0], half[1]));
  }
  return x;
}
#undef BW_AVX2

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif
}  // namespace

// A turned (or mirrored) picture sampled straight into the frame's own surface: SDL's
// software triangles cost several times as much per pixel, and pick the nearest texel,
// which leaves turned outlines jagged. Bilinear, the picture's tint, alpha blending.
bool SdlRenderBackend::TurnedBlitOwned(SDL_Surface* px, const SDL_Rect* src, const SpriteDraw& d) {
  if (d.dest.w <= 0 || d.dest.h <= 0) return false;
  SDL_Rect clip;
  if (const Owned o = OwnedClip(clip); o != Owned::Clip) return o == Owned::Hidden;
  const PixelBox limit{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
  if (SpriteBounds(d, 0, limit).empty()) return true;
  SDL_RenderFlush(renderer_);  // what was asked before lands first
  TurnedPictureSurface(surface_, clip, px, src, d);
  return true;
}

void SdlRenderBackend::TurnedPictureSurface(SDL_Surface* s, const SDL_Rect& clip, const SDL_Surface* px,
                                            const SDL_Rect* src, const SpriteDraw& d, int lanes) {
  if (d.dest.w <= 0 || d.dest.h <= 0) return;
  const PixelBox limit{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
  const PixelBox box = SpriteBounds(d, 0, limit);
  if (box.empty()) return;
  const double a = d.angle * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
  const double cx = d.dest.x + d.center.x, cy = d.dest.y + d.center.y;
  const int sx = src ? src->x : 0, sy = src ? src->y : 0;
  const int sw = src ? src->w : px->w, sh = src ? src->h : px->h;
  // Texels per dest pixel along the picture's own axes.
  const double kx = sw / static_cast<double>(d.dest.w), ky = sh / static_cast<double>(d.dest.h);
  TurnedSource from{static_cast<const Uint32*>(px->pixels) + sy * (px->pitch / 4) + sx,
                    px->pitch / 4,
                    sw,
                    sh,
                    ToByte(d.color.r),
                    ToByte(d.color.g),
                    ToByte(d.color.b),
                    ToByte(d.color.a),
                    false};
  from.tinted = from.mr != 255 || from.mg != 255 || from.mb != 255 || from.ma != 255;
  // Several at a time, the texel spots live in 32-bit lanes.
  if (sw > (1 << 14) || sh > (1 << 14)) lanes = 1;
#if defined(BW_OWNED_AVX2)
  if (!HasAvx2()) lanes = std::min(lanes, 4);
#endif
  // Texel coordinates in 16.16 fixed point, each pixel's worked out from its own row and
  // column alone (never stepped from where a clip starts), so a region redrawn under a
  // clip gets exactly the pixels of a whole redraw.
  constexpr double kOne = 65536.0;
  const int64_t du = std::llround(ca * kx * kOne), dv = std::llround(-sa * ky * kOne);
  const int64_t uEnd = static_cast<int64_t>(sw) << 16, vEnd = static_cast<int64_t>(sh) << 16;
  // The columns x (from x0 up to x1) where start + x * step stays in [0, end).
  auto span = [](int64_t start, int64_t step, int64_t end, int& x0, int& x1) {
    auto floorDiv = [](int64_t n, int64_t q) { return n / q - ((n % q != 0) && ((n < 0) != (q < 0))); };
    int64_t lo = x0, hi = x1;  // lo <= x < hi
    if (step > 0) {
      lo = -floorDiv(start, step);                  // ceil(-start / step)
      hi = -floorDiv(start - end, step);            // ceil((end - start) / step)
    } else if (step < 0) {
      lo = floorDiv(start - end, -step) + 1;        // x * -step > start - end
      hi = floorDiv(start, -step) + 1;              // x * -step <= start
    } else if (start < 0 || start >= end) {
      hi = lo;
    }
    lo = std::max<int64_t>(lo, x0);
    hi = std::min<int64_t>(hi, x1);
    x0 = static_cast<int>(lo);
    x1 = static_cast<int>(std::max(hi, lo));
  };
  for (int y = box.y0; y < box.y1; ++y) {
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    const double dy = y + 0.5 - cy, dx = 0.5 - cx;
    // Unturned position inside dest of column 0 (clockwise turn undone), in texels.
    const int64_t u0 = std::llround(((dx * ca + dy * sa) + d.center.x) * kx * kOne);
    const int64_t v0 = std::llround(((-dx * sa + dy * ca) + d.center.y) * ky * kOne);
    int x0 = box.x0, x1 = box.x1;
    span(u0, du, uEnd, x0, x1);
    span(v0, dv, vEnd, x0, x1);
    // Mirrored, the picture is read from its other side.
    int64_t u = u0 + x0 * du, v = v0 + x0 * dv, stepU = du, stepV = dv;
    if (d.flipX) {
      u = uEnd - u;
      stepU = -du;
    }
    if (d.flipY) {
      v = vEnd - v;
      stepV = -dv;
    }
    int x = x0;
#if defined(__SSE2__)
#if defined(BW_OWNED_AVX2)
    if (lanes >= 8) x = TurnedRowEight(from, u, v, stepU, stepV, out, x, x1);
#endif
    if (lanes >= 4) x = TurnedRowFour(from, u, v, stepU, stepV, out, x, x1);
#endif
    for (; x < x1; ++x, u += stepU, v += stepV) TurnedPixel(from, u, v, out[x]);
  }
}

// A picture blended texel for pixel into the frame's own surface, four pixels at a time
// (SDL blends one at a time). SDL's arithmetic: the tint multiplied in, the colour
// premultiplied, then added to what lies under scaled by the see-through part, each step
// rounded down.
bool SdlRenderBackend::PlainBlitOwned(SDL_Surface* px, const SDL_Rect* src, const SDL_FRect& dst, Color tint) {
  const int sw = src ? src->w : px->w, sh = src ? src->h : px->h;
  // Only a copy on whole pixels at the picture's own size; anything else is resampled.
  if (dst.w != sw || dst.h != sh || dst.x != std::floor(dst.x) || dst.y != std::floor(dst.y)) return false;
  SDL_Rect clip;
  if (const Owned o = OwnedClip(clip); o != Owned::Clip) return o == Owned::Hidden;
  const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), sw, sh};
  SDL_Rect area;
  if (!SDL_IntersectRect(&to, &clip, &area)) return true;
  SDL_RenderFlush(renderer_);  // what was asked before lands first
  BlendPictureSurface(surface_, area, px, (src ? src->x : 0) + area.x - to.x, (src ? src->y : 0) + area.y - to.y, tint);
  return true;
}

// A picture drawn stretched (a stand-in while the raster of its own size is made, the
// wash's water sheet growing). SDL's software renderer stretches it into a new surface
// on every such call, blends that and frees it again: a frame-sized allocation, its
// pages faulted in and given back each time. The same two steps here go through a kept
// surface, so the pixels are SDL's own. Only where SDL itself would take those steps:
// the draw inside the frame and its clip (otherwise SDL clips the stretch first).
bool SdlRenderBackend::StretchBlitOwned(SDL_Surface* px, const SDL_Rect* src, const SDL_FRect& dst, Color tint) {
  SDL_Rect clip;
  if (const Owned o = OwnedClip(clip); o != Owned::Clip) return o == Owned::Hidden;
  // The renderer keeps whole pixels of the asked rectangle, cut towards zero.
  for (float v : {dst.x, dst.y, dst.w, dst.h})
    if (!(std::fabs(v) < 1e7f)) return false;  // far off (or not a number): SDL's to judge
  const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                    static_cast<int>(dst.h)};
  const SDL_Rect from = src ? *src : SDL_Rect{0, 0, px->w, px->h};
  if (to.w <= 0 || to.h <= 0 || (to.w == from.w && to.h == from.h)) return false;
  if (to.x < clip.x || to.y < clip.y || to.x + to.w > clip.x + clip.w || to.y + to.h > clip.y + clip.h) return false;
  SDL_RenderFlush(renderer_);  // what was asked before lands first
  stretchIdleFrames_ = 0;
  return StretchPictureSurface(surface_, to, px, from, tint, stretchScratch_);
}

bool SdlRenderBackend::StretchPictureSurface(SDL_Surface* s, const SDL_Rect& to, SDL_Surface* px, const SDL_Rect& from,
                                             Color tint, SDL_Surface*& scratch) {
  if (!s || !px || to.w <= 0 || to.h <= 0 || px->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (!scratch || scratch->w < to.w || scratch->h < to.h) {
    const int w = std::max(to.w, scratch ? scratch->w : 0), h = std::max(to.h, scratch ? scratch->h : 0);
    SDL_Surface* grown = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!grown) return false;
    if (scratch) SDL_FreeSurface(scratch);
    scratch = grown;
  }
  SDL_Rect in = from, out{0, 0, to.w, to.h};
  if (SDL_SoftStretchLinear(px, &in, scratch, &out) != 0) return false;
  const bool tinted = ToByte(tint.r) != 255 || ToByte(tint.g) != 255 || ToByte(tint.b) != 255 || ToByte(tint.a) != 255;
  if (tinted) {
    // Tinted, SDL's blend is the arithmetic below, four pixels at a time here.
    BlendPictureSurface(s, to, scratch, 0, 0, tint);
    return true;
  }
  // Untinted, SDL blends with a quicker rounding of its own: its blit keeps the bits. The
  // frame's surface may still hold the clip of an earlier draw of the renderer's, and `to`
  // is known to be inside this draw's clip: the blit goes unclipped.
  SDL_SetSurfaceBlendMode(scratch, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(scratch, 255, 255, 255);
  SDL_SetSurfaceAlphaMod(scratch, 255);
  SDL_Rect kept;
  SDL_GetClipRect(s, &kept);
  SDL_SetClipRect(s, nullptr);
  SDL_Rect at = to;
  const bool done = SDL_BlitSurface(scratch, &out, s, &at) == 0;
  SDL_SetClipRect(s, &kept);
  return done;
}

void SdlRenderBackend::BlendPictureSurface(SDL_Surface* s, const SDL_Rect& area, const SDL_Surface* px, int sx, int sy,
                                           Color tint, int lanes) {
  const Uint32 mr = ToByte(tint.r), mg = ToByte(tint.g), mb = ToByte(tint.b), ma = ToByte(tint.a);
  const bool tinted = mr != 255 || mg != 255 || mb != 255 || ma != 255;
  auto one = [&](Uint32 t, Uint32& o) {
    Uint32 ta = t >> 24, tr = (t >> 16) & 255, tg = (t >> 8) & 255, tb = t & 255;
    if (tinted) {
      tr = tr * mr / 255;
      tg = tg * mg / 255;
      tb = tb * mb / 255;
      ta = ta * ma / 255;
    }
    if (ta == 0) return;
    if (ta < 255) {
      tr = tr * ta / 255;
      tg = tg * ta / 255;
      tb = tb * ta / 255;
    }
    const Uint32 ia = 255 - ta;
    o = ((ta + (o >> 24) * ia / 255) << 24) | ((tr + ((o >> 16) & 255) * ia / 255) << 16) |
        ((tg + ((o >> 8) & 255) * ia / 255) << 8) | (tb + (o & 255) * ia / 255);
  };
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i mod = _mm_set_epi16(static_cast<short>(ma), static_cast<short>(mr), static_cast<short>(mg),
                                    static_cast<short>(mb), static_cast<short>(ma), static_cast<short>(mr),
                                    static_cast<short>(mg), static_cast<short>(mb));
  auto div255 = [&](__m128i x) {  // floor(x / 255) in 16-bit lanes, x up to 255 * 255
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, ones), _mm_srli_epi16(x, 8)), 8);
  };
  auto blend2 = [&](__m128i s, __m128i o) {  // two pixels, 16-bit lanes
    if (tinted) s = div255(_mm_mullo_epi16(s, mod));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i p = div255(_mm_mullo_epi16(_mm_or_si128(s, alphaLane), a));  // alpha stays a
    return _mm_add_epi16(p, div255(_mm_mullo_epi16(o, _mm_sub_epi16(full, a))));
  };
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
#endif
  for (int y = 0; y < area.h; ++y) {
    const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px->pixels) + (sy + y) * px->pitch) + sx;
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (area.y + y) * s->pitch) + area.x;
    int x = 0;
#if defined(BW_OWNED_AVX2)
    if (lanes >= 8 && HasAvx2()) x = BlendPictureRowEight(in, out, area.w, tinted, mr, mg, mb, ma);
#endif
#if defined(__SSE2__)
    for (; lanes >= 4 && x + 4 <= area.w; x += 4) {
      const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
      const __m128i sa = _mm_and_si128(t, opaque);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xffff) continue;  // clear: nothing lands
      if (!tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, opaque)) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), t);
        continue;
      }
      const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
      const __m128i lo = blend2(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(o, zero));
      const __m128i hi = blend2(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(o, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < area.w; ++x) one(in[x], out[x]);
  }
}

}  // namespace engine
