/*
 * Publishes the settings of an axis' line and grid pens and applies changes to them. Each setter
 * calls Changed() only when the value really differs, while Assign writes the pen's own fields
 * directly and leaves the rest to TZebPen. A grid pen's depth is stored relative to a default that
 * can differ per pen, so it takes a conditional property and an extra flag.
 */
#include "chart/core/AxisPens.h"

#include "chart/canvas/ChangeGuard.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TChartAxisPen)
{
    PropEnum("LineMode", &TChartAxisPen::LineMode, &TChartAxisPen::SetLineMode, lmLine, TPenLineModeNames);
}

TV_PUBLISHED(TTicks) {}

TV_PUBLISHED(TAxisGridPen)
{
    PropColor("Color", &TAxisGridPen::Color, &TAxisGridPen::SetColor, clSilver);
    Prop("DrawEvery", &TAxisGridPen::DrawEvery, &TAxisGridPen::SetDrawEvery, 1);
    Prop("DrawAlways", &TAxisGridPen::DrawAlways, &TAxisGridPen::SetDrawAlways, false);
    Prop("ZPosition", &TAxisGridPen::ZPosition, &TAxisGridPen::SetZPosition)
        .NoDefault()
        .Stored(&TAxisGridPen::IsZPositionStored);
}

TChartAxisPen::TChartAxisPen(TNotifyEvent onChange) : TZebPen(std::move(onChange))
{
    TChangeEventDetach quiet(*this);
    InitWidth(2);
}

void TChartAxisPen::Assign(TPersistent* source)
{
    if (auto* p = dynamic_cast<TChartAxisPen*>(source)) lineMode_ = p->lineMode_;
    TZebPen::Assign(source);
}

void TChartAxisPen::SetLineMode(TPenLineMode value)
{
    if (AssignIfChanged(lineMode_, value)) Changed();
}

TAxisGridPen::TAxisGridPen(TNotifyEvent onChange) : TZebPen(std::move(onChange))
{
    TChangeEventDetach quiet(*this);
    SetColor(clSilver);
}

// The default depth is not copied: the target keeps its own, and whether the copied position gets
// stored is judged against that.
void TAxisGridPen::Assign(TPersistent* source)
{
    if (auto* p = dynamic_cast<TAxisGridPen*>(source)) {
        centered_ = p->centered_;
        drawAlways_ = p->drawAlways_;
        drawEvery_ = p->drawEvery_;
        zPosition_ = p->zPosition_;
    }
    TZebPen::Assign(source);
}

void TAxisGridPen::SetCentered(bool value)
{
    if (AssignIfChanged(centered_, value)) Changed();
}

void TAxisGridPen::SetDrawAlways(bool value)
{
    if (AssignIfChanged(drawAlways_, value)) Changed();
}

void TAxisGridPen::SetDrawEvery(int value)
{
    if (AssignIfChanged(drawEvery_, value)) Changed();
}

void TAxisGridPen::SetZPosition(double value)
{
    if (AssignIfChanged(zPosition_, value)) Changed();
}

void TAxisGridPen::DefineProperties(TFiler& filer)
{
    TZebPen::DefineProperties(filer);
    // With a default of 100 and a position of 0 the flag is written, and reading it back sets 0. A
    // default of 0 needs no flag.
    filer.DefineProperty(
        "ZZero", [this](TReader& reader) { if (reader.ReadBoolean()) SetZPosition(0); },
        [](TWriter& writer) { writer.WriteBoolean(true); }, defaultZPosition_ != 0 && zPosition_ == 0);
}
