#pragma once
// Text to date-time conversions, the reverse of DateToStr, TimeToStr and DateTimeToStr. Dates read
// their day, month and year in the order of the settings' ShortDateFormat, separated by any
// punctuation or blanks; a month may be given by its short or long name; a missing year is this
// year; a two-digit year falls within TwoDigitYearCenturyWindow years before this year and the
// rest of its century. Times read h[:n[:s[.z]]] with the settings' time separator and an optional
// AM/PM suffix. Failures raise EConvertError "'%s' is not a valid date" / "... time" /
// "... date and time".
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Types.h"

bool TryStrToDate(const String& s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToTime(const String& s, TDateTime& value, const TFormatSettings& fs);
// A date, optionally followed by a blank and a time; a time alone is a time of day 0.
bool TryStrToDateTime(const String& s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToDate(const String& s, TDateTime& value);
bool TryStrToTime(const String& s, TDateTime& value);
bool TryStrToDateTime(const String& s, TDateTime& value);
TDateTime StrToDate(const String& s);
TDateTime StrToTime(const String& s);
TDateTime StrToDateTime(const String& s);
