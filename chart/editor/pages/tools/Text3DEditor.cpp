#include "chart/editor/pages/tools/Text3DEditor.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/ZebFont.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/StringsEditor.h"
#include "chart/editor/pages/tools/PictureToolPages.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/Text3DTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TText3DEditor)
{
    Method("FormShow", &TText3DEditor::FormShow);
    Method("MemoTextChange", &TText3DEditor::MemoTextChange);
    Method("Button2Click", &TText3DEditor::Button2Click);
    Method("ECustLeftChange", &TText3DEditor::ECustLeftChange);
    Method("ECustTopChange", &TText3DEditor::ECustTopChange);
    Method("Edit1Change", &TText3DEditor::Edit1Change);
    Method("TBRotationChange", &TText3DEditor::TBRotationChange);
    Method("TBElevationChange", &TText3DEditor::TBElevationChange);
    Method("TBTiltChange", &TText3DEditor::TBTiltChange);
    Method("PageControl1Change", &TText3DEditor::PageControl1Change);
}

TText3DEditor::TText3DEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TText3DEditor");
}

void TText3DEditor::Loaded()
{
    TForm::Loaded();
    TText3DEditorControls::FindControls(*this);
}

void TText3DEditor::FormShow(TObject*)
{
    tool_ = reinterpret_cast<TText3DTool*>(Tag());
    if (!tool_) return;
    const TScopedValue loading(loading_, true);
    // The memo shows the tool's lines, one a row.
    String lines = tool_->Text();
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    MemoText->SetText(lines);
    UDLeft->SetPosition(RoundHalfEven(tool_->Position()->X()));
    UDTop->SetPosition(RoundHalfEven(tool_->Position()->Y()));
    UDZ->SetPosition(RoundHalfEven(tool_->Position()->Z()));
    const auto angle = [](float value) { return RoundHalfEven(value); };
    TBRotation->SetPosition(angle(tool_->Rotation()->X()));
    TBElevation->SetPosition(angle(tool_->Rotation()->Y()));
    TBTilt->SetPosition(angle(tool_->Rotation()->Z()));
    LRotation->SetCaption(IntToStr(TBRotation->Position()));
    LElevation->SetCaption(IntToStr(TBElevation->Position()));
    LTilt->SetCaption(IntToStr(TBTilt->Position()));
}

void TText3DEditor::MemoTextChange(TObject*)
{
    if (!tool_ || loading_) return;
    String text = MemoText->Lines()->Text();
    std::erase(text, '\n');
    // The last line's break is no line of its own.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    tool_->SetText(text);
}

void TText3DEditor::Button2Click(TObject*)
{
    if (EditStrings(this, *MemoText->Lines(), false)) MemoTextChange(MemoText);
}

void TText3DEditor::ECustLeftChange(TObject*)
{
    if (tool_ && Showing() && !loading_) tool_->Position()->SetX(static_cast<float>(UDLeft->Position()));
}

void TText3DEditor::ECustTopChange(TObject*)
{
    if (tool_ && Showing() && !loading_) tool_->Position()->SetY(static_cast<float>(UDTop->Position()));
}

void TText3DEditor::Edit1Change(TObject*)
{
    if (tool_ && Showing() && !loading_) tool_->Position()->SetZ(static_cast<float>(UDZ->Position()));
}

void TText3DEditor::TBRotationChange(TObject*)
{
    LRotation->SetCaption(IntToStr(TBRotation->Position()));
    if (tool_ && !loading_) tool_->Rotation()->SetX(static_cast<float>(TBRotation->Position()));
}

void TText3DEditor::TBElevationChange(TObject*)
{
    LElevation->SetCaption(IntToStr(TBElevation->Position()));
    if (tool_ && !loading_) tool_->Rotation()->SetY(static_cast<float>(TBElevation->Position()));
}

void TText3DEditor::TBTiltChange(TObject*)
{
    LTilt->SetCaption(IntToStr(TBTilt->Position()));
    if (tool_ && !loading_) tool_->Rotation()->SetZ(static_cast<float>(TBTilt->Position()));
}

void TText3DEditor::PageControl1Change(TObject*)
{
    if (!tool_) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabFont && TabFont->ControlCount() == 0) {
        if (TZebFontEditor* editor = EmbedFontEditor(*TabFont)) editor->BindFont(tool_->Font());
    } else if (page == TabPattern) {
        EmbedBrushTabOnce(*TabPattern, tool_->Font()->Brush());
    } else if (page == TabBorder) {
        EmbedPenTabOnce(*TabBorder, tool_->Font()->OutLine());
    }
}
