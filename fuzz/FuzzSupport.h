#pragma once
// Shared by the fuzz targets: the libFuzzer entry point, and the engine started quietly
// once per process the way the program starts it.
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzzsupport {
// Configures the engine like the program (headless: null renderer and audio), silences
// the terminal echo of the log. Safe to call on every input; works once.
void StartQuietly();
// A private scratch folder for this process, made on first use.
const std::string& ScratchDir();
}  // namespace fuzzsupport
