#include "FreshProgram.h"

int main(int argc, char** argv) { return testsupport::RunAllTests(argc, argv); }
