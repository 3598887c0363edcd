#include "platform/forms/PrintDialogs.h"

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

void TPrintDialog::acceptRange(int from, int to)
{
    if (from > to) std::swap(from, to);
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
    if (printRange_ == prPageNums && fromPage_ > 0) {
        printer.setFromTo(fromPage_, toPage_);
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    }
    const int result = tvforms::RunModal([&] { return dialog.exec(); });
    if (result != QDialog::Accepted) return false;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        printRange_ = prPageNums;
        acceptRange(printer.fromPage(), printer.toPage());
    } else {
        printRange_ = prAllPages;
    }
    return true;
}

void RegisterPrintDialogs() { RegisterClass(TPrintDialog::StaticClass()); }
