#pragma once
// The line options the polar and Smith pages share: colour each point and each line, transparency,
// the treatment of nulls, pointer behind and draw style. A page fills in its own controls once
// found; the options that only copy a value are bound by name, the others are handled here.
#include "platform/rtl/Strings.h"

class TCheckBox;
class TComboBox;
class TCustomCircledSeries;
class TLabel;
class TPropertyBindings;
class TTrackBar;

struct TCircledLineOptions {
    TCheckBox* ColorEach = nullptr;
    TCheckBox* EachLine = nullptr;
    TTrackBar* Transp = nullptr;
    TLabel* TranspValue = nullptr;
    TComboBox* Nulls = nullptr;
    TCheckBox* PointerBehind = nullptr;
    TComboBox* DrawStyle = nullptr;
    String TranspSuffix;  // after the transparency's number

    void Bind(TPropertyBindings& bindings) const;
    // The controls not bound, from s; "each line" enabled only while each point has its colour.
    void Read(const TCustomCircledSeries& s) const;

    // The change handlers; s is nullptr while the page may not write.
    void ColorEachClick(TCustomCircledSeries* s) const;
    void TranspChange(TCustomCircledSeries* s) const;
    void NullsChange(TCustomCircledSeries* s) const;
};
