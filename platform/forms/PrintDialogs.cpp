/*
 * Asks the user for a page range or for printer settings, each Execute returning true only on
 * confirmation. A registered dialog handler answers first, through an editable text value;
 * otherwise a platform dialog runs on a temporary QPrinter and its answer is copied back. The
 * range stays in the TPrintDialog itself, while the setup dialog writes the chosen printer and
 * orientation to the shared Printer(). Cancelling leaves the earlier settings as they were.
 */
#include "platform/forms/PrintDialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <utility>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/MessageBoxCodes.h"
#include "platform/forms/Printers.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TPrintDialog)
{
    Prop("FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage, 0);
    Prop("ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage, 0);
    Prop("MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage, 0);
    Prop("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage, 0);
    Prop("AllowPageNums", &TPrintDialog::AllowPageNums, &TPrintDialog::SetAllowPageNums, false);
    PropEnum("PrintRange", &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange, prAllPages, TPrintRangeNames);
}

TPrintDialog::TPrintDialog(TComponent* owner) : TComponent(owner) {}

// Takes the entered range in either order. With MinPage 1 and MaxPage 10, an answer of 12 and 3 is
// swapped to 3 and 12, then clamped to 3 and 10.
void TPrintDialog::acceptRange(int from, int to)
{
    if (from > to) std::swap(from, to);
    // The limits count only when MaxPage is positive and not below MinPage. The default 0 and 0
    // thus leaves the range as entered, and std::clamp never gets reversed bounds, which would be
    // undefined.
    if (maxPage_ >= minPage_ && maxPage_ > 0) {
        from = std::clamp(from, minPage_, maxPage_);
        to = std::clamp(to, minPage_, maxPage_);
    }
    fromPage_ = from;
    toPage_ = to;
}

bool TPrintDialog::Execute()
{
    if (const TDialogHandler& handler = CurrentDialogHandler()) {
        TDialogRequest request;
        request.Kind = dkPrintDialog;
        request.Caption = "Print";
        String value = IntToStr(fromPage_) + "-" + IntToStr(toPage_);
        request.Value = &value;
        if (handler(request) != IDOK) return false;
        // Text without a dash still confirms but keeps the range and PrintRange. A side that is
        // not a number falls back to its present value: with ToPage 5, "2-x" gives 2 and 5.
        const std::size_t dash = value.find('-');
        if (dash != String::npos) {
            acceptRange(StrToIntDef(value.substr(0, dash), fromPage_), StrToIntDef(value.substr(dash + 1), toPage_));
            if (allowPageNums_) printRange_ = prPageNums;
        }
        return true;
    }
    if (tvforms::IsOffscreen() || QPrinterInfo::availablePrinters().isEmpty()) return false;
    QPrinter printer;
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, allowPageNums_);
    if (maxPage_ > 0) dialog.setMinMax(minPage_, maxPage_);
    // The earlier range is put on the printer before the dialog opens, so that it can start from
    // it.
    if (printRange_ == prPageNums && fromPage_ > 0) {
        printer.setFromTo(fromPage_, toPage_);
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    }
    const int result = tvforms::RunModal([&] { return dialog.exec(); });
    if (result != QDialog::Accepted) return false;
    // The page numbers are read from the QPrinter the dialog was built on, and only when a range
    // was picked; otherwise FromPage and ToPage keep their values.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        printRange_ = prPageNums;
        acceptRange(printer.fromPage(), printer.toPage());
    } else {
        printRange_ = prAllPages;
    }
    return true;
}

TV_PUBLISHED(TPrinterSetupDialog) {}

TPrinterSetupDialog::TPrinterSetupDialog(TComponent* owner) : TComponent(owner) {}

bool TPrinterSetupDialog::Execute()
{
    TPrinter& printer = *Printer();
    // Checked before anything is asked, because SetPrinterIndex and SetOrientation throw EPrinter
    // while a document is open.
    if (printer.Printing()) return false;
    const std::vector<String> names = printer.Printers();
    if (const TDialogHandler& handler = CurrentDialogHandler()) {
        TDialogRequest request;
        request.Kind = dkPrinterSetupDialog;
        request.Caption = "Print Setup";
        // One name per line, in the order the answer's zero-based index refers to.
        for (const String& name : names) request.Text += name + "\n";
        String value = IntToStr(printer.PrinterIndex()) + "," +
                       (printer.Orientation() == poLandscape ? "landscape" : "portrait");
        request.Value = &value;
        if (handler(request) != IDOK) return false;
        // "2,landscape" picks the third printer and landscape. Without a comma the whole text is
        // the index. An index that is unreadable or out of range keeps the printer, and any other
        // orientation word keeps the orientation.
        const std::size_t comma = value.find(',');
        const int index = StrToIntDef(value.substr(0, comma), -1);
        if (index >= 0 && index < static_cast<int>(names.size())) printer.SetPrinterIndex(index);
        if (comma != String::npos) {
            const String orientation = value.substr(comma + 1);
            if (orientation == "landscape") printer.SetOrientation(poLandscape);
            if (orientation == "portrait") printer.SetOrientation(poPortrait);
        }
        return true;
    }
    if (tvforms::IsOffscreen() || names.empty()) return false;
    QPrinter device;
    const int current = printer.PrinterIndex();
    if (current >= 0) device.setPrinterName(QString::fromStdString(names[static_cast<std::size_t>(current)]));
    device.setPageOrientation(printer.Orientation() == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPageSetupDialog dialog(&device);
    if (tvforms::RunModal([&] { return dialog.exec(); }) != QDialog::Accepted) return false;
    // The choice comes back as a name and is turned into an index again. A name not in the list
    // leaves the printer unchanged, though the orientation is still taken over.
    const auto chosen = std::find(names.begin(), names.end(), device.printerName().toStdString());
    if (chosen != names.end()) printer.SetPrinterIndex(static_cast<int>(chosen - names.begin()));
    printer.SetOrientation(device.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait);
    return true;
}

void RegisterPrintDialogs() { RegisterClasses({&TPrintDialog::StaticClass(), &TPrinterSetupDialog::StaticClass()}); }
