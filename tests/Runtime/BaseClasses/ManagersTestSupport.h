#pragma once
// Helpers of the message, tag and manager tests: their report capture is the shared log capture.
#include "tests/Support/LogCapture.h"

using ReportCapture = LogCapture;
