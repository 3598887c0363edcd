#include "chart/editor/pages/tools/VideoToolEditor.h"

#include <algorithm>
#include <iterator>

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/io/ZebVideo.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TVideoToolEditor)
{
    Method("FormCreate", &TVideoToolEditor::FormCreate);
    Method("FormShow", &TVideoToolEditor::FormShow);
    Method("FormClose", &TVideoToolEditor::FormClose);
    Method("SBMsecChange", &TVideoToolEditor::SBMsecChange);
    Method("CBCompressChange", &TVideoToolEditor::CBCompressChange);
    Method("CBQualityChange", &TVideoToolEditor::CBQualityChange);
    Method("EFileChange", &TVideoToolEditor::EFileChange);
    Method("SpeedButton1Click", &TVideoToolEditor::SpeedButton1Click);
    Method("BStartClick", &TVideoToolEditor::BStartClick);
    Method("BStopClick", &TVideoToolEditor::BStopClick);
}

TVideoToolEditor::TVideoToolEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TVideoToolEditor");
}

void TVideoToolEditor::BeforeDestruction()
{
    unchain();
    TForm::BeforeDestruction();
}

void TVideoToolEditor::Loaded()
{
    TForm::Loaded();
    TVideoToolEditorControls::FindControls(*this);
}

void TVideoToolEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TVideoToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TVideoTool*>(reinterpret_cast<TObject*>(Tag()));
    const TScopedValue loading(loading_, true);
    if (!listed_) {
        listed_ = true;
        TVideoTool::ListCompressors(*CBCompress->Items());
        CBCompress->SetItemIndex(0);
    }
    if (!tool_) return;
    int entry = 0;
    for (int i = 1; i < CBCompress->Items()->Count(); ++i)
        if (!tool_->Compression().empty() &&
            SameText(CBCompress->Items()->Strings(i).substr(0, 4), tool_->Compression()))
            entry = i;
    CBCompress->SetItemIndex(entry);
    // No compressor offered here has settings of its own.
    BEdit->SetEnabled(false);
    EFile->SetText(tool_->FileName());
    SBMsec->SetPosition(tool_->FrameDuration());
    Label2->SetCaption(IntToStr(tool_->FrameDuration()));
    const auto* quality = std::find(std::begin(Qualities), std::end(Qualities), tool_->CompressionQuality());
    CBQuality->SetItemIndex(quality == std::end(Qualities) ? 0 : static_cast<int>(quality - std::begin(Qualities)));
    recordButtons();
}

void TVideoToolEditor::recordButtons()
{
    const bool recording = tool_ && tool_->IsRecording();
    BStart->SetEnabled(tool_ && !EFile->Text().empty() && !recording);
    BStop->SetEnabled(recording);
    LFrame->SetCaption(IntToStr(tool_ ? tool_->FrameCount() : 0));
}

void TVideoToolEditor::FormClose(TObject*, TCloseAction&) { unchain(); }

void TVideoToolEditor::SBMsecChange(TObject*)
{
    Label2->SetCaption(IntToStr(SBMsec->Position()));
    if (tool_ && !loading_) tool_->SetFrameDuration(SBMsec->Position());
}

void TVideoToolEditor::CBCompressChange(TObject*)
{
    if (!tool_ || loading_) return;
    const int index = CBCompress->ItemIndex();
    tool_->SetCompression(index > 0 ? CBCompress->Items()->Strings(index).substr(0, 4) : String());
}

void TVideoToolEditor::CBQualityChange(TObject*)
{
    const int index = CBQuality->ItemIndex();
    if (tool_ && !loading_ && index >= 0 && index < static_cast<int>(std::size(Qualities)))
        tool_->SetCompressionQuality(Qualities[index]);
}

void TVideoToolEditor::EFileChange(TObject*)
{
    BStart->SetEnabled(tool_ && !EFile->Text().empty() && !tool_->IsRecording());
}

void TVideoToolEditor::SpeedButton1Click(TObject*)
{
    TSaveDialog dialog(nullptr);
    dialog.SetFilter("AVI file|*.avi");
    dialog.SetDefaultExt("avi");
    dialog.SetTitle("Select AVI file to store video");
    dialog.SetFileName(EFile->Text());
    if (dialog.Execute()) EFile->SetText(dialog.FileName());
}

void TVideoToolEditor::newFrame(TObject* Sender)
{
    if (previousNewFrame_) previousNewFrame_(Sender);
    if (tool_) LFrame->SetCaption(IntToStr(tool_->FrameCount()));
}

void TVideoToolEditor::unchain()
{
    if (!chained_) return;
    chained_ = false;
    if (tool_) tool_->SetOnNewFrame(previousNewFrame_);
    previousNewFrame_ = {};
}

void TVideoToolEditor::BStartClick(TObject*)
{
    if (!tool_) return;
    if (!chained_) {
        previousNewFrame_ = tool_->OnNewFrame();
        tool_->SetOnNewFrame(TNotifyEvent([this](TObject* sender) { newFrame(sender); }));
        chained_ = true;
    }
    try {
        tool_->BeginCapture(EFile->Text());
    } catch (...) {
        unchain();
        recordButtons();
        throw;
    }
    recordButtons();
}

void TVideoToolEditor::BStopClick(TObject*)
{
    if (!tool_) return;
    tool_->EndCapture();
    unchain();
    recordButtons();
}

void RegisterVideoToolEditor() { RegisterInControlGroup(TVideoToolEditor::StaticClass()); }
