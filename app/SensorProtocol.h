#pragma once
// The sensor's command set on the serial line, and what the window's port and rate boxes take.
#include "platform/rtl/Types.h"
#include "serial/VaTypes.h"

namespace sensor {
inline const String StartCommand = "#READ";
inline const String StopCommand = "#STOP";
inline const String AccessCode = "#QKV5302";
inline const String IdCommand = "#ID";
inline const String SaveCommand = "#SAVE";

// The binary poll of a device: (ID + 0xB0) mod 256, then 0x05.
String PollBytes(int id);
}  // namespace sensor

// The port number written by the fourth and fifth characters of a port name ("COM3" 3, "COM123"
// 12); EConvertError when they are no number.
int PortNumberFromText(const String& portText);
// The rates the rate box takes, in bit/s: the span of the line speeds the system names. A rate
// between them that the port does not name is set as its user rate.
inline constexpr int MinBaudrate = 50;
inline constexpr int MaxBaudrate = 4000000;
// The port's name of a rate in bit/s, brUser for a rate it does not name.
TVaBaudrate NamedBaudrate(int rate);
