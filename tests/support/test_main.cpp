// The engine's tests name their own program and bring their own art and font.
#include "FreshProgram.h"
#include "engine/core/AppInfo.h"

int main(int argc, char** argv) {
  engine::AppInfo info;
  info.application = "engine-tests";
  info.assetDir = BW_TEST_ART_DIR;
  info.fontFile = BW_TEST_FONT_FILE;
  engine::SetAppInfo(info);
  return testsupport::RunAllTests(argc, argv);
}
