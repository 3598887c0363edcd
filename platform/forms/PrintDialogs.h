#pragma once
// The print dialogs. The print dialog: which pages of a document to print, on the platform's print dialog. Tests and
// headless runs answer it through the dialog handler (dkPrintDialog, the range as "from-to").
#include <iterator>

#include "platform/classes/Component.h"

enum TPrintRange { prAllPages, prSelection, prPageNums };
inline constexpr const char* TPrintRangeNames[] = {"prAllPages", "prSelection", "prPageNums"};
static_assert(std::size(TPrintRangeNames) == prPageNums + 1);

class TPrintDialog : public TComponent {
    TV_CLASS(TPrintDialog, TComponent)
public:
    explicit TPrintDialog(TComponent* owner);

    int FromPage() const { return fromPage_; }
    void SetFromPage(int value) { fromPage_ = value; }
    int ToPage() const { return toPage_; }
    void SetToPage(int value) { toPage_ = value; }
    int MinPage() const { return minPage_; }
    void SetMinPage(int value) { minPage_ = value; }
    int MaxPage() const { return maxPage_; }
    void SetMaxPage(int value) { maxPage_ = value; }
    // The user may choose a page range.
    bool AllowPageNums() const { return allowPageNums_; }
    void SetAllowPageNums(bool value) { allowPageNums_ = value; }
    TPrintRange PrintRange() const { return printRange_; }
    void SetPrintRange(TPrintRange value) { printRange_ = value; }
    // True when confirmed; the range chosen is clamped to MinPage .. MaxPage with FromPage first.
    // Without a handler, on the offscreen platform or without any printer: false.
    bool Execute();

private:
    void acceptRange(int from, int to);

    int fromPage_ = 0, toPage_ = 0, minPage_ = 0, maxPage_ = 0;
    bool allowPageNums_ = false;
    TPrintRange printRange_ = prAllPages;
};

// The printer setup dialog: the program's printer (Printer()) and its page orientation, on the
// platform's page setup dialog. Tests and headless runs answer it through the dialog handler
// (dkPrinterSetupDialog).
class TPrinterSetupDialog : public TComponent {
    TV_CLASS(TPrinterSetupDialog, TComponent)
public:
    explicit TPrinterSetupDialog(TComponent* owner);
    // True when confirmed (the choice is then the printer's). Without a handler, on the offscreen
    // platform, without any printer or while the printer prints: false.
    bool Execute();
};

void RegisterPrintDialogs();
