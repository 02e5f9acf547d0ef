#pragma once
#include <string>

#include "platform/DeviceInfo.h"

namespace platform {

// Reads what the system tells of itself into info: display density, memory,
// preferred language. Fields it cannot read keep their values.
void readSystemInfo(DeviceInfo& info);

// Hands an http or https URL to the desktop's browser; false when it refused.
bool openUrlOnDesktop(const std::string& url);

// Shows the pointer shape with the desktop's system cursor of that shape.
void showPointerOnDesktop(PointerShape shape);

}  // namespace platform
