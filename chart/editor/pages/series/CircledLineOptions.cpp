/*
 * Carries line options between a circled series and controls that belong to a page: Bind links
 * plain values by property name, Read loads the rest, and the change methods write them back if
 * they are given a series.
 */
#include "chart/editor/pages/series/CircledLineOptions.h"

#include "chart/editor/PropertyBindings.h"
#include "chart/series_ext/polar/PolarBase.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"

void TCircledLineOptions::Bind(TPropertyBindings& bindings) const
{
    bindings.Bind(EachLine, "ColorEachLine");
    bindings.Bind(PointerBehind, "PointerBehind");
    bindings.Bind(DrawStyle, "DrawStyle");
}

void TCircledLineOptions::Read(const TCustomCircledSeries& s) const
{
    ColorEach->SetChecked(s.ColorEachPoint());
    EachLine->SetEnabled(s.ColorEachPoint());
    Transp->SetPosition(s.Transparency());
    TranspValue->SetCaption(IntToStr(s.Transparency()) + TranspSuffix);
    Nulls->SetItemIndex(static_cast<int>(s.TreatNulls()));
}

void TCircledLineOptions::ColorEachClick(TCustomCircledSeries* s) const
{
    // Only enabled: unchecking keeps each line's colour setting as it is.
    EachLine->SetEnabled(ColorEach->Checked());
    if (s) s->SetColorEachPoint(ColorEach->Checked());
}

void TCircledLineOptions::TranspChange(TCustomCircledSeries* s) const
{
    TranspValue->SetCaption(IntToStr(Transp->Position()) + TranspSuffix);
    if (s) s->SetTransparency(Transp->Position());
}

void TCircledLineOptions::NullsChange(TCustomCircledSeries* s) const
{
    // An index of -1 means that nothing is selected and must not be cast. The list has to keep the
    // order of TTreatNullsStyle, since Read uses the enum's value as the index.
    if (s && Nulls->ItemIndex() >= 0) s->SetTreatNulls(static_cast<TTreatNullsStyle>(Nulls->ItemIndex()));
}
