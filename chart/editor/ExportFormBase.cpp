/*
 * Runs a dialog that copies, saves, mails or previews a chart as a picture, as its native file or
 * as series data, with one page for each. The constructor loads the stored form and Loaded binds
 * its components; FormShow then takes the chart's size and creates the picture formats. Each
 * action looks at the active page and writes through that page's routine, with native and data
 * content coming from virtual methods that a descendant replaces. updating_ keeps the size boxes
 * from answering each other's changes, and mailAvailable is shared by all these dialogs.
 */
#include "chart/editor/ExportFormBase.h"

#include <optional>

#include "chart/core/ControlRoutines.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/ExportData.h"
#include "chart/core/FormTextToXml.h"
#include "chart/core/HourGlass.h"
#include "chart/core/SystemRoutines.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebPanel.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/ExportFormIndexes_p.h"
#include "chart/editor/FormatEditor.h"
#include "chart/editor/StringsEditor.h"
#include "chart/io/SeriesDataExport.h"
#include "chart/io/ZebExport.h"
#include "platform/classes/Filer.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Published.h"
#include "platform/classes/Threads.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "platform/system/DesktopPrograms.h"
#include "platform/system/Mail.h"
#include "platform/system/TempFolder.h"
#include "platform/forms/FormComponents.h"

namespace {

// Empty means not yet known, which UpdateButtons treats as available so that Send can be clicked
// and the check made then.
std::optional<bool> mailAvailable;

// The extension of each data filter entry's pattern.
const char* const DataFilterExtensions[] = {"txt", "txt", "csv", "txt", "txt", "xml", "htm", "xls", "xlsx", "json"};

// The rewind is needed because a stream that has just been written stands at its end. The string
// gets its full size first and is filled in place; an empty stream skips the read.
String StreamText(TMemoryStream& stream)
{
    String text(static_cast<size_t>(stream.Size()), '\0');
    stream.SetPosition(0);
    if (!text.empty()) stream.ReadBuffer(text.data(), static_cast<std::int64_t>(text.size()));
    return text;
}

}  // namespace

// Back to not known: the next Send asks for a mail program again.
void ResetExportMailCheck() { mailAvailable.reset(); }

String GetHelpFilePath(const String&) { return String(); }

// The stored form names its event handlers as text, so each name here must match the spelling used
// there.
TV_PUBLISHED(TZebExportFormBase)
{
    Method("FormCreate", &TZebExportFormBase::FormCreate);
    Method("FormShow", &TZebExportFormBase::FormShow);
    Method("FormClose", &TZebExportFormBase::FormClose);
    Method("FormDestroy", &TZebExportFormBase::FormDestroy);
    Method("PageControl1Change", &TZebExportFormBase::PageControl1Change);
    Method("RGFormatClick", &TZebExportFormBase::RGFormatClick);
    Method("PageOptionsChange", &TZebExportFormBase::PageOptionsChange);
    Method("EWidthChange", &TZebExportFormBase::EWidthChange);
    Method("CBPicSizeClick", &TZebExportFormBase::CBPicSizeClick);
    Method("CBScaleChange", &TZebExportFormBase::CBScaleChange);
    Method("CBNativeDataClick", &TZebExportFormBase::CBNativeDataClick);
    Method("CBNativeFormatClick", &TZebExportFormBase::CBNativeFormatClick);
    Method("CBFileSizeClick", &TZebExportFormBase::CBFileSizeClick);
    Method("BViewNativeClick", &TZebExportFormBase::BViewNativeClick);
    Method("Panel5Resize", &TZebExportFormBase::Panel5Resize);
    Method("CBSeriesChange", &TZebExportFormBase::CBSeriesChange);
    Method("RGTextClick", &TZebExportFormBase::RGTextClick);
    Method("CBDataPreviewClick", &TZebExportFormBase::CBDataPreviewClick);
    Method("CBIndexClick", &TZebExportFormBase::CBIndexClick);
    Method("CBDelimChange", &TZebExportFormBase::CBDelimChange);
    Method("ECustomChange", &TZebExportFormBase::ECustomChange);
    Method("CBUseSeriesFormatClick", &TZebExportFormBase::CBUseSeriesFormatClick);
    Method("BFormatClick", &TZebExportFormBase::BFormatClick);
    Method("BCopyClick", &TZebExportFormBase::BCopyClick);
    Method("BSaveClick", &TZebExportFormBase::BSaveClick);
    Method("BSendClick", &TZebExportFormBase::BSendClick);
    Method("BPreviewClick", &TZebExportFormBase::BPreviewClick);
    Method("BCloseClick", &TZebExportFormBase::BCloseClick);
}

// The resource name is fixed, so a descendant loads the same form description whatever its class
// is called.
TZebExportFormBase::TZebExportFormBase(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TZebExportForm"); }

TZebExportFormBase::~TZebExportFormBase() = default;

// Binds each pointer to the component of that name once the stored form has been read. The
// handlers use the pointers directly, so a component renamed in the description has to be renamed
// here as well.
void TZebExportFormBase::Loaded()
{
    TForm::Loaded();
    FindFormComponent(*this, PageControl1, "PageControl1");
    FindFormComponent(*this, TabPicture, "TabPicture");
    FindFormComponent(*this, GroupBox1, "GroupBox1");
    FindFormComponent(*this, LBFormat, "LBFormat");
    FindFormComponent(*this, Splitter1, "Splitter1");
    FindFormComponent(*this, PageOptions, "PageOptions");
    FindFormComponent(*this, TabOptions, "TabOptions");
    FindFormComponent(*this, TabSize, "TabSize");
    FindFormComponent(*this, EWidth, "EWidth");
    FindFormComponent(*this, UDWidth, "UDWidth");
    FindFormComponent(*this, EHeight, "EHeight");
    FindFormComponent(*this, UDHeight, "UDHeight");
    FindFormComponent(*this, CBAspect, "CBAspect");
    FindFormComponent(*this, CBPicSize, "CBPicSize");
    FindFormComponent(*this, LabelPicSize, "LabelPicSize");
    FindFormComponent(*this, CBScale, "CBScale");
    FindFormComponent(*this, TabNative, "TabNative");
    FindFormComponent(*this, CBNativeData, "CBNativeData");
    FindFormComponent(*this, CBNativeFormat, "CBNativeFormat");
    FindFormComponent(*this, CBFileSize, "CBFileSize");
    FindFormComponent(*this, LabelSize, "LabelSize");
    FindFormComponent(*this, BViewNative, "BViewNative");
    FindFormComponent(*this, TabData, "TabData");
    FindFormComponent(*this, Panel5, "Panel5");
    FindFormComponent(*this, CBSeries, "CBSeries");
    FindFormComponent(*this, RGText, "RGText");
    FindFormComponent(*this, CBDataPreview, "CBDataPreview");
    FindFormComponent(*this, PageDataOptions, "PageDataOptions");
    FindFormComponent(*this, TabInclude, "TabInclude");
    FindFormComponent(*this, CBIndex, "CBIndex");
    FindFormComponent(*this, CBLabels, "CBLabels");
    FindFormComponent(*this, CBHeader, "CBHeader");
    FindFormComponent(*this, CBColors, "CBColors");
    FindFormComponent(*this, TabDataOptions, "TabDataOptions");
    FindFormComponent(*this, CBDelim, "CBDelim");
    FindFormComponent(*this, ECustom, "ECustom");
    FindFormComponent(*this, EQuotes, "EQuotes");
    FindFormComponent(*this, CBXMLEncoding, "CBXMLEncoding");
    FindFormComponent(*this, TabJSON, "TabJSON");
    FindFormComponent(*this, RGJsonDate, "RGJsonDate");
    FindFormComponent(*this, TabExcel, "TabExcel");
    FindFormComponent(*this, RGExcelVers, "RGExcelVers");
    FindFormComponent(*this, TabFormat, "TabFormat");
    FindFormComponent(*this, CBUseSeriesFormat, "CBUseSeriesFormat");
    FindFormComponent(*this, SeriesValueFormat, "SeriesValueFormat");
    FindFormComponent(*this, BFormat, "BFormat");
    FindFormComponent(*this, MemoData, "MemoData");
    FindFormComponent(*this, Panel1, "Panel1");
    FindFormComponent(*this, BCopy, "BCopy");
    FindFormComponent(*this, BSave, "BSave");
    FindFormComponent(*this, BSend, "BSend");
    FindFormComponent(*this, BPreview, "BPreview");
    FindFormComponent(*this, BClose, "BClose");
    FindFormComponent(*this, SaveDialogPicture, "SaveDialogPicture");
    FindFormComponent(*this, SaveDialogData, "SaveDialogData");
    FindFormComponent(*this, SaveDialogNative, "SaveDialogNative");
}

// ---- creation, showing, closing ----------------------------------------------------------------

void TZebExportFormBase::FormCreate(TObject*)
{
    // FormClose writes these two values, so the dialog opens at the size it last had.
    SetHeight(ReadEditorInteger("ExportHeight", Height()));
    SetWidth(ReadEditorInteger("ExportWidth", Width()));
    mailSubject_ = "Zebgraph";
    nativeDescription_ = TxtZebgraphFiles;
    // The order is shared with DataFilterIndex, takeDataFilterEntry and DataFilterExtensions:
    // entries 1 to 5 are the delimited texts, 6 is XML, 7 HTML, 8 and 9 Excel, 10 JSON. The single
    // Excel text has to supply two entries for JSON to come out as 10.
    dataFilter_ = TxtSpaceDelimitedTextFilesTxt + "|" + TxtTabDelimitedTextFilesTxt + "|" +
                  TxtCommaDelimitedTextFilesCsv + "|" + TxtColonDelimitedTextFilesTxt + "|" +
                  TxtCustomDelimitedTextFilesTxt + "|" + TxtXmlFilesXmlXml + "|" + TxtHtmlFilesHtmHtm + "|" +
                  TxtMicrosoftExcelFilesXlsXls + "|" + TxtJsonFilesJsonJson;
    PageControl1->SetActivePage(TabPicture);
    PageDataOptions->SetActivePage(TabInclude);
    CBNativeFormat->SetItemIndex(nfBinary);
    for (TSaveDialog* d : {SaveDialogPicture, SaveDialogData, SaveDialogNative})
        d->SetOptions(TOpenOptions{ofOverwritePrompt, ofHideReadOnly});
}

void TZebExportFormBase::FormShow(TObject*)
{
    // A chart that is already set wins; otherwise a Tag other than 0 is taken as the panel's
    // address.
    if (!chart_ && Tag() != 0) chart_ = reinterpret_cast<TCustomZebPanel*>(static_cast<intptr_t>(Tag()));
    RGText->SetItemIndex(dfText);
    for (TSaveDialog* d : {SaveDialogPicture, SaveDialogData, SaveDialogNative})
        d->SetOptions(d->Options() + TOpenOptions{ofEnableSizing});
    if (chart_) {
        // Setting the arrows changes the size boxes, and EWidthChange would then recompute the
        // other side; with updating_ true it returns at once.
        const TScopedValue guard(updating_, true);
        UDWidth->SetPosition(chart_->Width());
        UDHeight->SetPosition(chart_->Height());
        // Width over height: 400 by 250 gives 1.6. A chart without height gives 0, which
        // EWidthChange takes as no ratio to keep.
        aspect_ = chart_->Height() != 0 ? static_cast<double>(chart_->Width()) / chart_->Height() : 0;
        fillFormats();
        CBDelim->SetItemIndex(1);
        if (LBFormat->Count() > 0) LBFormat->SetItemIndex(0);
        // Called by hand so that the options page, the size label and the buttons match the format
        // just selected.
        RGFormatClick(this);
    }
    UpdateButtons();
    LocalizeControl(*this);
    const String encoding = XmlEncodingName();
    // Adding a missing encoding first makes sure that the lookup below finds an entry to select.
    if (CBXMLEncoding->Items()->IndexOf(encoding) < 0) CBXMLEncoding->Items()->Add(encoding);
    CBXMLEncoding->SetItemIndex(CBXMLEncoding->Items()->IndexOf(encoding));
    SetupDataTab();
}

// Creates an object of each registered format class for the current chart and lists it. formats_
// owns the objects and the list box only points at them, so the list is emptied before the objects
// are freed.
void TZebExportFormBase::fillFormats()
{
    LBFormat->Clear();
    formats_.clear();
    String filter;
    int counter = 0;
    if (TZebExportFormats* classes = ExportFormatClasses()) {
        for (int i = 0; i < classes->Count(); ++i) {
            // The owned pointer frees an instance that turns out to be no picture format; a real
            // one is released below and handed to formats_.
            TOwnedPtr<TObject> object(classes->GetFormatClass(i)->CreateInstance());
            auto* format = dynamic_cast<TZebExportFormat*>(object.get());
            if (!format) continue;
            object.release();
            formats_.emplace_back(format);
            format->SetPanel(chart_);
            // One counter goes through all the formats in turn, and the filter text is joined in
            // the same order, so that FormatOfFilterEntry can match the dialog's entry to its
            // format.
            format->TakeFilterIndex(counter);
            const String text = format->GetFilterText();
            if (!text.empty()) filter += (filter.empty() ? "" : "|") + text;
            String description = format->GetDescriptionText();
            // The accelerator marks would show as plain characters in a list box.
            std::erase(description, '&');
            LBFormat->Items()->AddObject(description, format);
        }
    }
    SaveDialogPicture->SetFilter(filter);
}

void TZebExportFormBase::FormClose(TObject*, TCloseAction&)
{
    WriteEditorInteger("ExportHeight", Height());
    WriteEditorInteger("ExportWidth", Width());
}

void TZebExportFormBase::FormDestroy(TObject*)
{
    // The list goes first, since its items point at the objects that formats_ frees.
    if (LBFormat) LBFormat->Clear();
    formats_.clear();
}

void TZebExportFormBase::BCloseClick(TObject*) { Close(); }

// ---- pages and buttons -------------------------------------------------------------------------

bool TZebExportFormBase::OnPicturePage() const { return PageControl1->ActivePage() == TabPicture; }
bool TZebExportFormBase::OnNativePage() const { return PageControl1->ActivePage() == TabNative; }
bool TZebExportFormBase::OnDataPage() const { return PageControl1->ActivePage() == TabData; }
// True for XML as well as for text: whatever is not binary can be viewed and copied.
bool TZebExportFormBase::NativeIsText() const { return CBNativeFormat->ItemIndex() != nfBinary; }

String TZebExportFormBase::NativeExtension() const
{
    switch (CBNativeFormat->ItemIndex()) {
    case nfText: return "txt";
    case nfXML: return "xml";
    default: return ChartFileExtension;
    }
}

// The save dialog's filter entry for the current choices, counted from 1. Delimited text takes the
// delimiter's index plus one, so the comma, index 2, is entry 3, and no selection gives entry 1.
// takeDataFilterEntry goes the opposite way.
int TZebExportFormBase::DataFilterIndex() const
{
    switch (RGText->ItemIndex()) {
    case dfXML: return 6;
    case dfHTML: return 7;
    case dfExcel: return RGExcelVers->ItemIndex() == 1 ? 9 : 8;
    case dfJSON: return 10;
    default: return std::max(0, CBDelim->ItemIndex()) + 1;
    }
}

void TZebExportFormBase::UpdateButtons()
{
    // The picture page can always copy, the data page needs series, and the native page needs a
    // text form.
    const bool copy = OnPicturePage() || (OnDataPage() && HasSeriesData()) || (OnNativePage() && NativeIsText());
    BCopy->SetEnabled(copy);
    // A binary native file cannot be copied, but it can be saved.
    BSave->SetEnabled(copy || OnNativePage());
    // Availability that is not yet known counts as yes, because the check is made only when Send
    // is clicked.
    BSend->SetEnabled(BSave->Enabled() && mailAvailable.value_or(true));
    BViewNative->SetEnabled(OnNativePage() && NativeIsText());
    // Preview needs a program of the desktop for the file's type.
    String extension;
    if (OnPicturePage()) {
        if (TZebExportFormat* format = SelectedFormat()) extension = format->GetDefaultExtension();
    } else if (OnNativePage()) {
        extension = NativeExtension();
    } else {
        // Filter entries count from 1, the array from 0.
        extension = DataFilterExtensions[DataFilterIndex() - 1];
    }
    // The desktop's answer can take a second: until it is in, Preview waits disabled, and the
    // buttons are brought up to date when it comes.
    std::optional<bool> known = false;
    // The desktop is asked only when Preview could be enabled at all; an empty answer means that
    // the callback will bring it later.
    if (copy && !extension.empty())
        known = DesktopProgramKnownFor(extension, [alive = std::weak_ptr<char>(alive_), this] {
            // The answer is passed to the main thread, where the buttons may be touched. alive is
            // tested there and not before, because the form can be destroyed while the call waits
            // in the queue; the weak pointer does not keep it alive.
            TThread::Queue(nullptr, [alive, this] {
                if (!alive.expired()) UpdateButtons();
            });
        });
    BPreview->SetEnabled(copy && known.value_or(false));
}

void TZebExportFormBase::PageControl1Change(TObject*)
{
    UpdateButtons();
    // Options may have changed while another page was showing, so the preview is built anew on
    // arrival.
    if (OnDataPage()) RefreshDataPreview();
}

// ---- picture page ------------------------------------------------------------------------------

TZebExportFormat* TZebExportFormBase::SelectedFormat() const
{
    // ItemIndex is -1 with nothing selected, so callers have to expect nullptr.
    const int index = LBFormat->ItemIndex();
    return index >= 0 ? static_cast<TZebExportFormat*>(LBFormat->Items()->GetObject(index)) : nullptr;
}

// Brings the options page in line with the selected format: its own options form when it has one
// with controls on it, else the size page. The buttons follow because Preview depends on the
// format's extension.
void TZebExportFormBase::RGFormatClick(TObject*)
{
    // Options forms of formats selected earlier stay children of the tab, so they are hidden
    // before the new one is embedded and shown.
    for (int i = 0; i < TabOptions->ControlCount(); ++i) TabOptions->Controls(i)->Hide();
    TZebExportFormat* format = SelectedFormat();
    if (!format) return;
    TForm* options = format->GetOptionsForm(true);
    const bool hasOptions = options && options->ControlCount() > 0;
    TabOptions->SetTabVisible(hasOptions);
    if (hasOptions) {
        PageOptions->SetActivePage(TabOptions);
        EmbedForm(*options, *TabOptions);
        LocalizeControl(*options);
    } else {
        PageOptions->SetActivePage(TabSize);
    }
    ShowPictureFileSize();
    UpdateButtons();
}

void TZebExportFormBase::PageOptionsChange(TObject*)
{
    // Options edited on the other tab can change the picture, so its size is measured again on the
    // way back.
    if (PageOptions->ActivePage() == TabSize) ShowPictureFileSize();
}

// The other side follows a typed size only while it is a number in its arrows' range: leaving the
// box refuses other text, and the sizes stay as they were.
void TZebExportFormBase::EWidthChange(TObject* sender)
{
    // updating_ stops the change made below from coming back here as if the user had typed it.
    if (!Showing() || updating_ || !CBAspect->Checked() || aspect_ == 0) return;
    // Both size boxes are served here: unless sender is EHeight, the width counts as the typed
    // side.
    const TUpDown& typed = sender == EHeight ? *UDHeight : *UDWidth;
    int size = 0;
    // An empty refusal means that the text was accepted and size holds its number.
    if (!WholeNumberRefusal(Trim(typed.Associate()->Text()), typed.Min(), typed.Max(), size).empty()) return;
    {
        const TScopedValue guard(updating_, true);
        // With a ratio of 1.6, a typed height of 250 gives width 400, and a typed width of 800
        // gives height 500.
        if (sender == EHeight)
            UDWidth->SetPosition(static_cast<int>(Round(size * aspect_)));
        else
            UDHeight->SetPosition(static_cast<int>(Round(size / aspect_)));
    }
    // The format needs the new sizes before ShowPictureFileSize writes it, or the label would tell
    // the size of the old picture.
    if (TZebExportFormat* format = SelectedFormat()) {
        format->SetWidth(UDWidth->Position());
        format->SetHeight(UDHeight->Position());
    }
    ShowPictureFileSize();
}

void TZebExportFormBase::CBScaleChange(TObject*)
{
    // The scales are listed with a point whatever the locale's separator.
    TFormatSettings point = FormatSettings;
    point.DecimalSeparator = '.';
    if (TZebExportFormat* format = SelectedFormat())
        format->SetScale(static_cast<float>(StrToFloat(CBScale->Text(), point)));
    ShowPictureFileSize();
}

void TZebExportFormBase::CBPicSizeClick(TObject*) { ShowPictureFileSize(); }

// Finds the size by writing the whole picture to memory, which costs as much as an export. It is
// therefore done only while the box is ticked and a format is selected; otherwise the label shows
// a question mark.
void TZebExportFormBase::ShowPictureFileSize()
{
    TZebExportFormat* format = SelectedFormat();
    if (!CBPicSize->Checked() || !format) {
        LabelPicSize->SetCaption("?");
        return;
    }
    HourGlass wait;
    TMemoryStream stream;
    format->WriteToStream(stream);
    LabelPicSize->SetCaption(FormatByteSize(static_cast<std::uint32_t>(stream.Size())));
}

// Gives the format that claims the dialog's filter entry; on nullptr SavePictureFile goes by the
// extension instead.
TZebExportFormat* TZebExportFormBase::FormatOfFilterEntry(int entry)
{
    for (const auto& format : formats_)
        if (format->OwnsFilterIndex(entry)) return format.get();
    return nullptr;
}

// Picks the format in three steps: the one passed in, else the first in the list whose default
// extension is the file's, else the selected one. Both extensions are compared in capitals, so
// chart.Png finds a format that names png. With no format at all nothing is written.
void TZebExportFormBase::SavePictureFile(const String& fileName, TZebExportFormat* chosen)
{
    String extension = UpperCase(ExtractFileExt(fileName));
    if (!extension.empty()) extension.erase(0, 1);  // without its dot, as the formats name theirs
    TZebExportFormat* format = chosen;
    for (int i = 0; i < LBFormat->Count() && !format; ++i) {
        auto* f = static_cast<TZebExportFormat*>(LBFormat->Items()->GetObject(i));
        if (UpperCase(f->GetDefaultExtension()) == extension) format = f;
    }
    if (!format) format = SelectedFormat();
    if (!format) return;
    // EWidthChange passes no sizes on while the aspect box is unticked, so the format gets them
    // here before it writes.
    format->SetWidth(UDWidth->Position());
    format->SetHeight(UDHeight->Position());
    format->WritePictureFile(fileName);
}

// ---- native page -------------------------------------------------------------------------------

std::unique_ptr<TMemoryStream> TZebExportFormBase::CreateNativeStream()
{
    auto stream = std::make_unique<TMemoryStream>();
    // Without a chart the stream is empty but not null, so callers can read its size or text
    // without a check.
    if (!chart_) return stream;
    if (CBNativeFormat->ItemIndex() == nfBinary) {
        WriteComponentToStream(*stream, chart_);
        return stream;
    }
    // Text is made from the binary form: the chart is streamed to memory, rewound and converted,
    // and for XML that text is converted once more in place. Without the rewind the converter
    // would start at the end and find nothing.
    TMemoryStream binary;
    WriteComponentToStream(binary, chart_);
    binary.SetPosition(0);
    ObjectBinaryToText(binary, *stream);
    if (CBNativeFormat->ItemIndex() == nfXML) ConvertFormTextToXml(*stream, true);
    return stream;
}

void TZebExportFormBase::WriteNativeFile(const String& fileName, bool)
{
    if (!chart_) return;
    // The chart is made visible while it is written, and Restore gives it its old state back even
    // when creating or writing the file throws.
    const bool wasVisible = chart_->Visible();
    chart_->SetVisible(true);
    struct Restore {
        TCustomZebPanel* panel;
        bool visible;
        ~Restore() { panel->SetVisible(visible); }
    } restore{chart_, wasVisible};
    TFileStream file(fileName, fmCreate);
    WriteComponentToStream(file, chart_);
}

String TZebExportFormBase::nativeStreamText() { return StreamText(*CreateNativeStream()); }

// Including the data or not changes the length of the file, so the size is worked out again.
void TZebExportFormBase::CBNativeDataClick(TObject* sender) { CBFileSizeClick(sender); }

void TZebExportFormBase::CBNativeFormatClick(TObject* sender)
{
    // The form chosen decides the extension and whether the content is text, and the buttons
    // depend on both.
    UpdateButtons();
    CBFileSizeClick(sender);
}

// Builds the complete native stream only to count its bytes, so it does so just while the box is
// ticked.
void TZebExportFormBase::CBFileSizeClick(TObject*)
{
    if (!CBFileSize->Checked()) {
        LabelSize->SetCaption("?");
        return;
    }
    HourGlass wait;
    LabelSize->SetCaption(Format(TxtBytes, {static_cast<Int64>(CreateNativeStream()->Size())}));
}

void TZebExportFormBase::BViewNativeClick(TObject*)
{
    // The editor gets a local string that is dropped on return; nothing from it goes back to the
    // chart.
    String text = nativeStreamText();
    EditText(this, text, true);
}

void TZebExportFormBase::SaveNativeFile(const String& fileName)
{
    // The extension is replaced by the one of the selected form: with text selected, plot.dat is
    // written as plot.txt. WriteTempExportFile names its file with the same extension and so gets
    // the name it asked for.
    WriteNativeFile(ChangeFileExt(fileName, String(".").append(NativeExtension())), CBNativeData->Checked());
}

// ---- data page ---------------------------------------------------------------------------------

std::unique_ptr<TZebExportData> TZebExportFormBase::CreateDataExporter() { return nullptr; }

// Goes with the base's null exporter; a descendant that returns true has to supply
// CreateDataExporter as well.
bool TZebExportFormBase::HasSeriesData() { return false; }

void TZebExportFormBase::SetupDataTab()
{
    // Without series there is no data to export, so the page goes, and the choice to include data
    // in the native file goes with it.
    TabData->SetTabVisible(false);
    CBNativeData->Hide();
}

// The indexes are those of CBDelim, one less than the filter entries 1 to 5. Of a custom delimiter
// only the first character counts, and an empty box gives a space.
char TZebExportFormBase::GetDelimiter() const
{
    switch (CBDelim->ItemIndex()) {
    case 0: return ' ';
    case 1: return '\t';
    case 2: return ',';
    case 3: return ';';
    default: return ECustom->Text().empty() ? ' ' : ECustom->Text()[0];
    }
}

// Enables the options that belong to the chosen data format and opens the Excel version page for
// Excel, the include page for the others. The buttons are updated because the extension changes
// with the format, and with it the program that Preview needs.
void TZebExportFormBase::RGTextClick(TObject*)
{
    const int format = RGText->ItemIndex();
    CBDelim->SetEnabled(format == dfText);
    ECustom->SetEnabled(format == dfText);
    CBXMLEncoding->SetEnabled(format == dfXML);
    TabJSON->SetTabVisible(format == dfJSON);
    TabExcel->SetTabVisible(format == dfExcel);
    PageDataOptions->SetActivePage(format == dfExcel ? TabExcel : TabInclude);
    UpdateButtons();
    RefreshDataPreview();
}

void TZebExportFormBase::CBDelimChange(TObject*)
{
    RefreshDataPreview();
    // Index 4 is the custom delimiter. Its box is enabled before CanFocus is asked, since a
    // disabled control cannot take the focus.
    const bool custom = CBDelim->ItemIndex() == 4;
    ECustom->SetEnabled(custom);
    if (custom && ECustom->CanFocus()) ECustom->SetFocus();
}

// Rebuilds the preview text from the current options; the handlers of the data page call it after
// each change. With the preview unticked or the Excel format selected the memo is hidden and no
// exporter is built.
void TZebExportFormBase::RefreshDataPreview()
{
    MemoData->SetVisible(CBDataPreview->Checked() && RGText->ItemIndex() != dfExcel);
    if (!MemoData->Visible()) return;
    MemoData->Lines()->Clear();
    // A null exporter leaves the memo empty.
    if (auto exporter = CreateDataExporter()) MemoData->SetText(exporter->AsText());
}

void TZebExportFormBase::CBSeriesChange(TObject*) { RefreshDataPreview(); }
void TZebExportFormBase::CBDataPreviewClick(TObject*) { RefreshDataPreview(); }
void TZebExportFormBase::CBIndexClick(TObject*) { RefreshDataPreview(); }
void TZebExportFormBase::ECustomChange(TObject*) { RefreshDataPreview(); }

void TZebExportFormBase::CBUseSeriesFormatClick(TObject*)
{
    // The format typed here applies only while the series' own formats are off.
    const bool own = !CBUseSeriesFormat->Checked();
    SeriesValueFormat->SetEnabled(own);
    BFormat->SetEnabled(own);
    RefreshDataPreview();
}

void TZebExportFormBase::BFormatClick(TObject*)
{
    SeriesValueFormat->SetText(EditValueFormat(this, SeriesValueFormat->Text(), true));
    RefreshDataPreview();
}

void TZebExportFormBase::Panel5Resize(TObject*)
{
    // Keeps 14 pixels free on the right: a panel 200 wide with the box at 60 gives it 126. max
    // stops a narrow panel from giving a negative width.
    CBSeries->SetWidth(std::max(0, Panel5->Width() - CBSeries->Left() - 14));
}

// Sets the data page's choices from a filter entry, the opposite of DataFilterIndex; a number
// outside 1 to 10 changes nothing.
void TZebExportFormBase::takeDataFilterEntry(int entry)
{
    // The entry chosen names the format written, so that the file is what its extension says; a
    // delimited-text entry names its delimiter too (a .csv file holds commas).
    if (entry < 1 || entry > 10) return;
    // Entries 8 and 9 both end as dfExcel and are told apart two lines below. Entry 3 gives dfText
    // with delimiter index 2, the comma.
    const int format = entry <= 5 ? dfText : entry == 6 ? dfXML : entry == 7 ? dfHTML : entry == 10 ? dfJSON : dfExcel;
    if (format == dfText) CBDelim->SetItemIndex(entry - 1);
    if (format == dfExcel) RGExcelVers->SetItemIndex(entry == 9 ? 1 : 0);
    RGText->SetItemIndex(format);
}

void TZebExportFormBase::SaveDataFile(const String& fileName)
{
    // The exporter is created from the controls as they stand now, so any choice made in the save
    // dialog has to be applied before this call.
    if (auto exporter = CreateDataExporter()) exporter->WriteToFile(fileName);
}

// ---- actions -----------------------------------------------------------------------------------

void TZebExportFormBase::BCopyClick(TObject*)
{
    HourGlass wait;
    if (OnPicturePage()) {
        if (TZebExportFormat* format = SelectedFormat()) {
            // The sizes in the boxes may not have reached the format yet, as in SavePictureFile.
            format->SetWidth(UDWidth->Position());
            format->SetHeight(UDHeight->Position());
            format->CopyPictureToClipboard();
        }
    } else if (OnNativePage()) {
        // Keeps the bytes of the binary form out of the clipboard's text.
        if (NativeIsText()) Clipboard()->SetAsText(nativeStreamText());
    } else if (auto exporter = CreateDataExporter()) {
        exporter->CopyTextToClipboard();
    }
}

void TZebExportFormBase::BSaveClick(TObject*)
{
    if (OnPicturePage()) {
        TZebExportFormat* format = SelectedFormat();
        if (!format) return;
        SaveDialogPicture->SetDefaultExt(format->GetDefaultExtension());
        // The dialog opens on the selected format's entry. The user may pick another entry there,
        // and the format that owns it is then the one written.
        SaveDialogPicture->SetFilterIndex(format->GetFilterIndex());
        SaveDialogPicture->SetInitialDir(initialFolder_);
        SaveDialogPicture->SetFileName("");
        if (!SaveDialogPicture->Execute()) return;
        // The hourglass starts only after the dialog has closed, so the user chooses under the
        // normal cursor.
        HourGlass wait;
        SavePictureFile(SaveDialogPicture->FileName(), FormatOfFilterEntry(SaveDialogPicture->FilterIndex()));
    } else if (OnNativePage()) {
        const String extension = NativeExtension();
        SaveDialogNative->SetInitialDir(initialFolder_);
        SaveDialogNative->SetFileName("");
        SaveDialogNative->SetDefaultExt(extension);
        // For the text form the filter ends in (*.txt)|*.txt, so the dialog offers just the form
        // selected on the page.
        SaveDialogNative->SetFilter(nativeDescription_ + " (*." + extension + ")|*." + extension);
        if (!SaveDialogNative->Execute()) return;
        HourGlass wait;
        SaveNativeFile(SaveDialogNative->FileName());
    } else {
        SaveDialogData->SetInitialDir(initialFolder_);
        SaveDialogData->SetFileName("");
        SaveDialogData->SetFilter(dataFilter_);
        SaveDialogData->SetFilterIndex(DataFilterIndex());
        if (!SaveDialogData->Execute()) return;
        // The order matters: the entry chosen in the dialog first sets the format, refusedData
        // then tests an exporter built from that choice, and only after that is the file written.
        takeDataFilterEntry(SaveDialogData->FilterIndex());
        if (refusedData()) return;
        HourGlass wait;
        SaveDataFile(SaveDialogData->FileName());
    }
}

// Tells whether the series data is refused, after showing the user why. CheckSheetSize reports by
// throwing, and its message becomes the dialog's text. Other pages, and exporters that are no
// TSeriesData, are not refused here.
bool TZebExportFormBase::refusedData()
{
    if (!OnDataPage()) return false;
    // This exporter serves the check alone and is freed on return; SaveDataFile creates another
    // for the file.
    const std::unique_ptr<TZebExportData> exporter = CreateDataExporter();
    auto* data = dynamic_cast<TSeriesData*>(exporter.get());
    if (!data) return false;
    // Said here, over the dialog, before anything is written: the application would report it
    // behind the dialog, where the user does not look.
    try {
        data->CheckSheetSize();
    } catch (const Exception& e) {
        MessageDlg(e.Message(), mtError, TMsgDlgButtons{mbOK});
        return true;
    }
    return false;
}

// Writes the active page's content to the program's temporary folder and returns the path, for
// Send and Preview. The file is named after mailSubject_: with Zebgraph and the comma delimiter it
// is Zebgraph.csv. The name does not vary between calls, so a later export with the same extension
// uses the same path.
String TZebExportFormBase::WriteTempExportFile()
{
    String folder = ProgramTempFolder();
    if (folder.empty()) throw Exception(TxtCanNotFindTempFolder);
    if (folder.back() != '/') folder += '/';
    const String base = folder + mailSubject_;
    if (OnPicturePage()) {
        TZebExportFormat* format = SelectedFormat();
        const String name = base + "." + (format ? format->GetDefaultExtension() : String());
        SavePictureFile(name);
        return name;
    }
    if (OnNativePage()) {
        const String name = base + "." + NativeExtension();
        SaveNativeFile(name);
        return name;
    }
    const String name = base + "." + DataFilterExtensions[DataFilterIndex() - 1];
    SaveDataFile(name);
    return name;
}

void TZebExportFormBase::BSendClick(TObject*)
{
    // Asked once and remembered for all the dialogs, until ResetExportMailCheck clears it.
    if (!mailAvailable) mailAvailable = MailComposerAvailable();
    if (!*mailAvailable) {
        BSend->SetEnabled(false);
        return;
    }
    // Comes before the temporary file is written, so that refused data leaves nothing behind.
    if (refusedData()) return;
    String file;
    {
        // The inner block ends the wait cursor before the mail program is called.
        HourGlass wait;
        file = WriteTempExportFile();
    }
    // The composer returns before the mail is sent: the file stays in the program's temporary
    // folder, which goes when the program ends.
    const int code = ComposeMailWithAttachment(file, mailSubject_);
    if (code == MailComposerFoundNoProgram) {
        // Only the composer knows whether the desktop has a mail program; without one Send stays
        // disabled for the rest of the run.
        mailAvailable = false;
        BSend->SetEnabled(false);
        DeleteFile(file);
        return;
    }
    // Other codes are reported as an error and leave mailAvailable as it was, so Send can be tried
    // again.
    if (code != 0) throw Exception(Format(TxtCanNotEmailZebgraphMapi, {code}));
}

void TZebExportFormBase::BPreviewClick(TObject*)
{
    // Data that does not fit a sheet stops here, before a file is written or a program is opened.
    if (refusedData()) return;
    String file;
    {
        // As in BSendClick, the wait cursor lasts only while the file is written.
        HourGlass wait;
        file = WriteTempExportFile();
    }
    OpenWithShell(this, file);
}
