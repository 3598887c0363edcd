/*
 * Drives four margin controls of either kind, up-downs or track bars, through one set of calls. A
 * user change arrives at changed, which refreshes the side's label, if there is one, and passes
 * the side and the new position to OnChange. Show, PutBack and SetRange hold filling_ while they
 * touch the controls, so changed returns at once and the owner hears nothing.
 */
#include "chart/editor/MarginControls.h"

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

// An up-down whose associate is not a TEdit gets no handler, so its changes go unreported.
TMarginControls::TMarginControls(const std::array<TUpDown*, 4>& upDowns) : upDowns_(upDowns)
{
    // The edit shows the position; its change is the one the user makes, typed or stepped.
    for (int side = 0; side < 4; ++side)
        if (auto* edit = dynamic_cast<TEdit*>(upDowns_[side]->Associate()))
            edit->SetOnChange(TNotifyEvent([this, side](TObject*) { changed(side); }));
}

TMarginControls::TMarginControls(const std::array<TTrackBar*, 4>& bars, const std::array<TLabel*, 4>& labels)
    : bars_(bars), labels_(labels)
{
    for (int side = 0; side < 4; ++side)
        bars_[side]->SetOnChange(TNotifyEvent([this, side](TObject*) { changed(side); }));
}

int TMarginControls::Position(int side) const
{
    // The constructor fills one of the two arrays and leaves the other null, so a null up-down
    // means that the track bar exists.
    return upDowns_[side] ? upDowns_[side]->Position() : bars_[side]->Position();
}

void TMarginControls::setPosition(int side, int value)
{
    if (upDowns_[side]) upDowns_[side]->SetPosition(value);
    else bars_[side]->SetPosition(value);
}

void TMarginControls::Show(const TValues& values)
{
    const TScopedValue guard(filling_, true);
    for (int side = 0; side < 4; ++side) {
        setPosition(side, values[side]);
        if (labels_[side]) labels_[side]->SetCaption(IntToStr(values[side]));
    }
}

void TMarginControls::PutBack(int side, int value)
{
    const TScopedValue guard(filling_, true);
    setPosition(side, value);
    if (labels_[side]) labels_[side]->SetCaption(IntToStr(value));
}

void TMarginControls::SetRange(int min, int max)
{
    const TScopedValue guard(filling_, true);
    for (TUpDown* upDown : upDowns_)
        if (upDown) {
            upDown->SetMin(min);
            upDown->SetMax(max);
        }
}

void TMarginControls::changed(int side)
{
    if (filling_) return;
    if (labels_[side]) labels_[side]->SetCaption(IntToStr(Position(side)));
    if (OnChange) OnChange(side, Position(side));
}
