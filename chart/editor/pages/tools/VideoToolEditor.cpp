/*
 * Edits a video recorder's settings and runs its recording from the page. FormShow fills the
 * controls from the tool, and the change handlers write single settings back, except for the file
 * name, which reaches the tool only when recording starts. BStartClick puts newFrame in front of
 * the tool's own frame handler to keep the counter current, and unchain takes it out again on
 * stop, on a failed start, on close and on destruction. recordButtons then brings the buttons and
 * the counter in line with the tool.
 */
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

TVideoToolEditor::TVideoToolEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TVideoToolEditor");
}

void TVideoToolEditor::BeforeDestruction()
{
    // The installed handler captures this page, so it must be out of the tool before the page is
    // gone.
    unchain();
    TSubjectPage::BeforeDestruction();
}

void TVideoToolEditor::Loaded()
{
    TSubjectPage::Loaded();
    TVideoToolEditorControls::FindControls(*this);
}

TVideoTool* TVideoToolEditor::tool() const { return dynamic_cast<TVideoTool*>(Subject()); }

void TVideoToolEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TVideoToolEditor::FormShow(TObject*)
{
    // Taken here and not just around ReadSubject, because filling the compressor list and
    // selecting its first entry come earlier.
    const auto hold = HoldWrites();
    if (!listed_) {
        listed_ = true;
        TVideoTool::ListCompressors(*CBCompress->Items());
        CBCompress->SetItemIndex(0);
    }
    auto* tool = TaggedSubject<TVideoTool>();
    ReadSubject(tool, [&] {
        // Entry 0 stands for no compressor and is also the fallback for a code the list lacks. The
        // other entries begin with their four-character code, compared without regard to case, so
        // "mjpg" finds an entry that starts with "MJPG". If several match, the last one is taken.
        int entry = 0;
        for (int i = 1; i < CBCompress->Items()->Count(); ++i)
            if (!tool->Compression().empty() &&
                SameText(CBCompress->Items()->Strings(i).substr(0, 4), tool->Compression()))
                entry = i;
        CBCompress->SetItemIndex(entry);
        // No compressor offered here has settings of its own.
        BEdit->SetEnabled(false);
        EFile->SetText(tool->FileName());
        SBMsec->SetPosition(tool->FrameDuration());
        Label2->SetCaption(IntToStr(tool->FrameDuration()));
        // The position in Qualities is the index in the box: 8000 selects entry 2. A value outside
        // the table, such as 7000, shows entry 0.
        const auto* quality = std::find(std::begin(Qualities), std::end(Qualities), tool->CompressionQuality());
        CBQuality->SetItemIndex(quality == std::end(Qualities) ? 0 : static_cast<int>(quality - std::begin(Qualities)));
        recordButtons();
    });
}

void TVideoToolEditor::recordButtons()
{
    TVideoTool* tool = this->tool();
    // Start and Stop are never enabled together: Start needs a tool, a file name and no recording
    // under way, Stop needs a running one. Without a tool both are off and the counter shows 0.
    const bool recording = tool && tool->IsRecording();
    BStart->SetEnabled(tool && !EFile->Text().empty() && !recording);
    BStop->SetEnabled(recording);
    LFrame->SetCaption(IntToStr(tool ? tool->FrameCount() : 0));
}

void TVideoToolEditor::FormClose(TObject*, TCloseAction&) { unchain(); }

void TVideoToolEditor::SBMsecChange(TObject*)
{
    // The label follows the bar even when there is no tool to write to.
    Label2->SetCaption(IntToStr(SBMsec->Position()));
    if (TVideoTool* tool = Writable<TVideoTool>()) tool->SetFrameDuration(SBMsec->Position());
}

void TVideoToolEditor::CBCompressChange(TObject*)
{
    TVideoTool* tool = Writable<TVideoTool>();
    if (!tool) return;
    const int index = CBCompress->ItemIndex();
    // Only the first four characters of the entry are stored, the same part FormShow compares.
    // Entry 0 and an empty selection (-1) both store an empty string.
    tool->SetCompression(index > 0 ? CBCompress->Items()->Strings(index).substr(0, 4) : String());
}

void TVideoToolEditor::CBQualityChange(TObject*)
{
    const int index = CBQuality->ItemIndex();
    TVideoTool* tool = Writable<TVideoTool>();
    if (tool && index >= 0 && index < static_cast<int>(std::size(Qualities))) tool->SetCompressionQuality(Qualities[index]);
}

void TVideoToolEditor::EFileChange(TObject*)
{
    TVideoTool* tool = this->tool();
    // Only the button follows the typing. The name itself is read from the box in BStartClick.
    BStart->SetEnabled(tool && !EFile->Text().empty() && !tool->IsRecording());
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
    if (TVideoTool* tool = this->tool()) LFrame->SetCaption(IntToStr(tool->FrameCount()));
}

void TVideoToolEditor::unchain()
{
    // Lets stop, close and destruction each call this in turn: after the first call, the tool's
    // handler is left alone.
    if (!chained_) return;
    chained_ = false;
    if (TVideoTool* tool = this->tool()) tool->SetOnNewFrame(previousNewFrame_);
    previousNewFrame_ = {};
}

void TVideoToolEditor::BStartClick(TObject*)
{
    TVideoTool* tool = this->tool();
    if (!tool) return;
    // The handler goes in before BeginCapture, so frames taken from the very start are counted. It
    // is installed once, as saving newFrame as its own predecessor would make it call itself
    // endlessly.
    if (!chained_) {
        previousNewFrame_ = tool->OnNewFrame();
        tool->SetOnNewFrame(TNotifyEvent([this](TObject* sender) { newFrame(sender); }));
        chained_ = true;
    }
    try {
        tool->BeginCapture(EFile->Text());
    } catch (...) {
        // A failed start takes the handler out again and resets the buttons, then passes the error
        // on unchanged.
        unchain();
        recordButtons();
        throw;
    }
    recordButtons();
}

void TVideoToolEditor::BStopClick(TObject*)
{
    TVideoTool* tool = this->tool();
    if (!tool) return;
    // Capture ends while the handler is still in place, so a frame delivered during the ending is
    // still counted. recordButtons comes last because it reads the final state and count.
    tool->EndCapture();
    unchain();
    recordButtons();
}

void RegisterVideoToolEditor() { RegisterInControlGroup(TVideoToolEditor::StaticClass()); }
