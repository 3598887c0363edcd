/*
 * Prints through a QPrinter, either to a system printer or, when an output file name is set, into
 * a PDF. BeginDoc builds the device and starts one painter that serves the canvas across NewPage
 * calls until EndDoc or Abort. Outside a document, Handle gives an information context instead, so
 * page size and resolution can be asked before printing. Printer settings cannot change while a
 * document is open. One program-wide printer is created on demand and destroyed along with the
 * application object.
 */
#include "platform/forms/Printers.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QCoreApplication>
#include <cstdio>
#include <utility>

#include "platform/classes/Published.h"
#include "platform/forms/Forms_p.h"
#include "platform/graphics/DeviceContext_p.h"

namespace {

// A printed page has the resolution of a common laser printer; a PDF carries it as its scale.
constexpr int PdfResolution = 600;

}  // namespace

// The page canvas: it draws only while a document is open.
class TPrinterCanvas : public TCanvas {
public:
    explicit TPrinterCanvas(TPrinter& printer) : printer_(printer) {}

protected:
    void CreateHandle() override
    {
        // Handle() would answer with the information context outside a document, so drawing must
        // be refused before asking for it.
        if (!printer_.Printing()) throw EPrinter("Printing not in progress");
        SetHandle(printer_.Handle());
    }

private:
    TPrinter& printer_;
};

// Members are destroyed from last to first, so the contexts go before the painter, and the painter
// before the device it paints on. Keep this order.
struct TPrinter::Impl {
    std::unique_ptr<QPrinter> device;
    QPainter painter;
    std::unique_ptr<TDeviceContext> page;  // while printing
    std::unique_ptr<TDeviceContext> info;  // before and after
};

TV_PUBLISHED(TPrinter) {}

TPrinter::TPrinter() : impl_(std::make_unique<Impl>()), canvas_(std::make_unique<TPrinterCanvas>(*this)) {}

TPrinter::~TPrinter()
{
    // A document left open is finished with what was drawn.
    if (printing_) {
        // EndDoc can throw, and an exception leaving a destructor would end the program.
        try {
            EndDoc();
        } catch (...) {
        }
    }
}

void TPrinter::checkNotPrinting(const char* what) const
{
    if (printing_) throw EPrinter(String("Cannot change the ") + what + " while printing");
}

void TPrinter::SetOutputFileName(const String& fileName)
{
    checkNotPrinting("output file");
    outputFileName_ = fileName;
}

void TPrinter::SetOrientation(TPrinterOrientation value)
{
    checkNotPrinting("orientation");
    orientation_ = value;
}

// Makes the device for the current settings; EPrinter when there is nothing to print on.
std::vector<String> TPrinter::Printers() const
{
    tvforms::EnsureApp();
    std::vector<String> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

int TPrinter::PrinterIndex() const
{
    const std::vector<String> names = Printers();
    // An empty name means the system's default printer. If the current name is not in the list,
    // the first printer answers; -1 means there are no printers.
    const String current = printerName_.empty() ? QPrinterInfo::defaultPrinterName().toStdString() : printerName_;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == current) return static_cast<int>(i);
    return names.empty() ? -1 : 0;
}

void TPrinter::SetPrinterIndex(int index)
{
    checkNotPrinting("change the printer");
    const std::vector<String> names = Printers();
    if (index < 0 || index >= static_cast<int>(names.size())) throw EPrinter("Printer index out of range");
    printerName_ = names[static_cast<std::size_t>(index)];
}

// Brings the device in line with the settings before a document or a measurement. An existing
// device is reused while its output format and, for a system printer, its name still match.
void TPrinter::checkPrinter()
{
    tvforms::EnsureApp();
    if (outputFileName_.empty()) {
        QPrinterInfo target = printerName_.empty() ? QPrinterInfo::defaultPrinter()
                                                   : QPrinterInfo::printerInfo(QString::fromStdString(printerName_));
        // A missing default or a printer that has since disappeared falls back to the first
        // available one; only an empty list is an error.
        if (target.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
            target = QPrinterInfo::availablePrinters().first();
        if (target.isNull()) throw EPrinter("There is no printer on this system; install one or print into a file");
        if (!impl_->device || impl_->device->outputFormat() != QPrinter::NativeFormat ||
            impl_->device->printerName() != target.printerName())
            impl_->device = std::make_unique<QPrinter>(target, QPrinter::HighResolution);
    } else {
        if (!impl_->device || impl_->device->outputFormat() != QPrinter::PdfFormat) {
            impl_->device = std::make_unique<QPrinter>(QPrinter::HighResolution);
            impl_->device->setOutputFormat(QPrinter::PdfFormat);
            impl_->device->setResolution(PdfResolution);
        }
        // Set on each call, since the file name may have changed while the PDF device was kept.
        impl_->device->setOutputFileName(QString::fromStdString(outputFileName_));
    }
    impl_->device->setPageOrientation(orientation_ == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    impl_->device->setDocName(QString::fromStdString(title_));
}

void TPrinter::BeginDoc()
{
    if (printing_) throw EPrinter("Printing in progress");
    // Must come before the painter starts, because it may replace the device.
    checkPrinter();
    impl_->info.reset();
    QPrinter& device = *impl_->device;
    if (!impl_->painter.begin(&device)) throw EPrinter("The printer could not start the document");
    const QRect page = device.pageRect(QPrinter::DevicePixel).toRect();
    impl_->page = CreatePainterDC(impl_->painter, page.size());
    SetDeviceResolution(*impl_->page, device.logicalDpiX(), device.logicalDpiY());
    // Set only once the painter has started, so a failed start leaves the printer out of a
    // document and BeginDoc can be tried again.
    printing_ = true;
    aborted_ = false;
    pageNumber_ = 1;
    canvas_->SetHandle(impl_->page.get());
}

void TPrinter::NewPage()
{
    if (!printing_) throw EPrinter("Printing not in progress");
    if (!impl_->device->newPage()) throw EPrinter("The printer could not start a new page");
    // Counted after the device has accepted the page, so PageNumber stays right when newPage
    // fails.
    ++pageNumber_;
    canvas_->Refresh();
}

void TPrinter::EndDoc()
{
    if (!printing_) throw EPrinter("Printing not in progress");
    // The canvas lets go of the page context before it is destroyed. The printing flag is cleared
    // before the painter ends, so a failure there still closes the document and the destructor
    // does not try again.
    canvas_->SetHandle(nullptr);
    impl_->page.reset();
    printing_ = false;
    if (!impl_->painter.end()) throw EPrinter("The printer could not finish the document");
}

void TPrinter::Abort()
{
    // Unlike EndDoc, aborting without an open document does nothing.
    if (!printing_) return;
    canvas_->SetHandle(nullptr);
    impl_->page.reset();
    impl_->device->abort();
    impl_->painter.end();
    // A file engine cannot take a document back: what it wrote goes.
    if (!outputFileName_.empty()) std::remove(outputFileName_.c_str());
    printing_ = false;
    aborted_ = true;
}

TCanvas* TPrinter::Canvas() { return canvas_.get(); }

// The printer keeps ownership of the context returned. Do not hold on to it: BeginDoc drops the
// information context, EndDoc and Abort drop the page's, and a changed setting can replace it.
HDC TPrinter::Handle()
{
    if (printing_) return impl_->page.get();
    checkPrinter();
    const QPrinter& device = *impl_->device;
    const QSize size = device.pageRect(QPrinter::DevicePixel).toRect().size();
    TDeviceContext* info = impl_->info.get();
    // The information context is rebuilt only when size or resolution differ, for example after
    // turning the page swaps width and height.
    if (!info || info->Width() != size.width() || info->Height() != size.height() ||
        info->GetDeviceCaps(LOGPIXELSX) != device.logicalDpiX() ||
        info->GetDeviceCaps(LOGPIXELSY) != device.logicalDpiY())
        impl_->info = CreateInfoDC(size, device.logicalDpiX(), device.logicalDpiY());
    return impl_->info.get();
}

// These measurements go through Handle(), so outside a document they may create the device and
// throw EPrinter when there is no printer.
int TPrinter::PageWidth() { return Handle()->GetDeviceCaps(HORZRES); }
int TPrinter::PageHeight() { return Handle()->GetDeviceCaps(VERTRES); }
int TPrinter::XDpi() { return Handle()->GetDeviceCaps(LOGPIXELSX); }
int TPrinter::YDpi() { return Handle()->GetDeviceCaps(LOGPIXELSY); }

namespace {

TPrinter*& ProgramPrinter()
{
    static TPrinter* printer = nullptr;
    return printer;
}

// The program's printer goes with the application object, while its device can still be ended.
void ReleaseProgramPrinter() { delete std::exchange(ProgramPrinter(), nullptr); }

void HoldProgramPrinter(TPrinter* printer)
{
    tvforms::EnsureApp();
    // The static initializer adds the cleanup routine once, however often the printer is replaced.
    static const bool registered = (qAddPostRoutine(ReleaseProgramPrinter), true);
    (void)registered;
    // The new printer is in place before the old one is deleted, and deleting it finishes any
    // document it has open.
    delete std::exchange(ProgramPrinter(), printer);
}

}  // namespace

TPrinter* Printer()
{
    if (!ProgramPrinter()) HoldProgramPrinter(new TPrinter);
    return ProgramPrinter();
}

// Takes ownership of the printer. After a null, the next Printer() call creates a fresh one.
TPrinter* SetPrinter(TPrinter* printer)
{
    HoldProgramPrinter(printer);
    return printer;
}
