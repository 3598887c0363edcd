// Message boxes and input dialogs; a handler answers them when no human can (tests, headless runs).
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/StdCtrls_p.h"

namespace {

// When set, it answers the requests in place of a real dialog, offscreen or not.
TDialogHandler dialogHandler;

using tvforms::Q;

// The default answer of a message box: its default button.
int DefaultAnswer(int flags)
{
    // The second hex digit from the left in 0x100 is not what counts but the hundreds digit
    // itself: MB_YESNO with 0x100 gives 1 and so IDNO. A number beyond the box's buttons falls
    // back to the first button.
    int def = (flags & 0xF00) >> 8;  // MB_DEFBUTTONn - 1
    switch (flags & 0x0F) {
    case MB_OKCANCEL: return def == 1 ? IDCANCEL : IDOK;
    case MB_ABORTRETRYIGNORE: return def == 1 ? IDRETRY : def == 2 ? IDIGNORE : IDABORT;
    case MB_YESNOCANCEL: return def == 1 ? IDNO : def == 2 ? IDCANCEL : IDYES;
    case MB_YESNO: return def == 1 ? IDNO : IDYES;
    case MB_RETRYCANCEL: return def == 1 ? IDCANCEL : IDRETRY;
    default: return IDOK;
    }
}

// MessageDlg answers with modal results, not with the ID values that MessageBox returns. A button
// without a result here, such as mbHelp, gives mrNone.
int ModalResultOf(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    default: return mrNone;
    }
}


QWidget* BoxParent(TCustomForm* over)
{
    // The dialog belongs to the top-level window around the form's widget. Without a form or a
    // created widget it has no parent.
    return over && over->Host() && over->Host()->widget ? over->Host()->widget->window() : nullptr;
}

}  // namespace

TDialogHandler SetDialogHandler(TDialogHandler handler)
{
    // The previous handler is handed back so that a caller can install its own for a while and
    // then restore it.
    TDialogHandler old = std::move(dialogHandler);
    dialogHandler = std::move(handler);
    return old;
}

const TDialogHandler& CurrentDialogHandler() { return dialogHandler; }

int TApplication::MessageBox(const String& text, const String& caption, int flags)
{
    // The request is filled in before the choice of who answers, so a handler sees the same text,
    // flags and opener form that the real box would use.
    TDialogRequest request;
    request.Kind = dkMessageBox;
    request.Caption = caption;
    request.Text = text;
    request.Flags = flags;
    request.Over = tvforms::OpenerForm();
    // The handler comes first, then the default answer when offscreen, where an open box would
    // wait for a click that cannot come.
    if (dialogHandler) return dialogHandler(request);
    if (tvforms::IsOffscreen()) return DefaultAnswer(flags);
    QMessageBox box(BoxParent(request.Over));
    box.setWindowTitle(Q(caption));
    box.setText(Q(text));
    switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // Pairs each Qt button with the ID the caller expects, so one list serves to build the box and
    // to translate the answer.
    struct B {
        QMessageBox::StandardButton button;
        int id;
    };
    std::vector<B> buttons;
    switch (flags & 0x0F) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
        buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons) set |= b.button;
    box.setStandardButtons(set);
    // The same function picks the highlighted button and the offscreen answer, so the two agree.
    int def = DefaultAnswer(flags);
    for (const auto& b : buttons)
        if (b.id == def) box.setDefaultButton(b.button);
    int pressed = tvforms::RunModal([&] { return box.exec(); });
    for (const auto& b : buttons)
        if (b.button == pressed) return b.id;
    // Reached when the result matches no listed button. A box with a single OK button still
    // reports IDOK; the others report IDCANCEL, even if they show no Cancel button.
    return buttons.size() == 1 ? IDOK : IDCANCEL;
}

void ShowMessage(const String& text) { Application->MessageBox(text, Application->Title(), MB_OK); }

int MessageDlg(const String& text, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    // Indexed by the dialog type, so the order must follow TMsgDlgType. mtCustom takes the
    // application's title instead.
    static const char* const captions[] = {"Warning", "Error", "Information", "Confirm", ""};
    TDialogRequest request;
    request.Kind = dkMessageDlg;
    request.Caption = type == mtCustom ? Application->Title() : String(captions[type]);
    request.Text = text;
    request.DlgType = type;
    request.Buttons = buttons;
    request.Over = tvforms::OpenerForm();
    if (dialogHandler) return dialogHandler(request);
    // The default button: OK, else Yes, else the first one.
    TMsgDlgBtn def = mbOK;
    // With mbNo and mbCancel only, the loop meets mbNo first in enumeration order and makes it the
    // default.
    if (!buttons.Contains(mbOK)) {
        def = mbYes;
        if (!buttons.Contains(mbYes))
            for (int b = mbYes; b <= mbHelp; ++b)
                if (buttons.Contains(static_cast<TMsgDlgBtn>(b))) {
                    def = static_cast<TMsgDlgBtn>(b);
                    break;
                }
    }
    // Decided only now because the offscreen answer is the default button found above.
    if (tvforms::IsOffscreen()) return ModalResultOf(def);
    QMessageBox box(BoxParent(request.Over));
    box.setWindowTitle(Q(request.Caption));
    box.setText(Q(text));
    switch (type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    default: break;
    }
    // Indexed by TMsgDlgBtn from mbYes to mbHelp; a new or moved enumerator needs the same change
    // here.
    static const QMessageBox::StandardButton map[] = {
        QMessageBox::Yes,     QMessageBox::No,       QMessageBox::Ok,     QMessageBox::Cancel,
        QMessageBox::Abort,   QMessageBox::Retry,    QMessageBox::Ignore, QMessageBox::YesToAll,
        QMessageBox::NoToAll, QMessageBox::YesToAll, QMessageBox::Help};
    QMessageBox::StandardButtons set;
    for (int b = mbYes; b <= mbHelp; ++b)
        if (buttons.Contains(static_cast<TMsgDlgBtn>(b))) set |= map[b];
    box.setStandardButtons(set);
    box.setDefaultButton(map[def]);
    int pressed = tvforms::RunModal([&] { return box.exec(); });
    for (int b = mbYes; b <= mbHelp; ++b)
        if (buttons.Contains(static_cast<TMsgDlgBtn>(b)) && map[b] == pressed)
            return ModalResultOf(static_cast<TMsgDlgBtn>(b));
    // No offered button matched the result, which counts as a cancel whether or not mbCancel was
    // offered.
    return mrCancel;
}

bool InputQuery(const String& caption, const String& prompt, String& value)
{
    TDialogRequest request;
    request.Kind = dkInputQuery;
    request.Caption = caption;
    request.Text = prompt;
    // Work goes on in a copy, which a handler can change through request.Value. The caller's value
    // is replaced only after IDOK, so a cancelled dialog leaves it as it was.
    String edited = value;
    request.Value = &edited;
    request.Over = tvforms::OpenerForm();
    int answer;
    if (dialogHandler) {
        // A handler must return IDOK for its text to be accepted; any other answer counts as
        // cancelled.
        answer = dialogHandler(request);
    } else if (tvforms::IsOffscreen()) {
        // Offscreen the query succeeds with the initial text unchanged.
        answer = IDOK;
    } else {
        bool ok = false;
        QString text = tvforms::RunModal(
            [&] { return QInputDialog::getText(BoxParent(request.Over), Q(caption), Q(prompt), QLineEdit::Normal, Q(value), &ok); });
        // The returned text alone cannot tell a cancel from an empty entry, so the ok flag
        // decides.
        answer = ok ? IDOK : IDCANCEL;
        edited = text.toStdString();
    }
    if (answer != IDOK) return false;
    value = edited;
    return true;
}

String InputBox(const String& caption, const String& prompt, const String& defaultValue)
{
    String value = defaultValue;
    // The result can be ignored: after a cancel, value still holds the default.
    InputQuery(caption, prompt, value);
    return value;
}

void MessageBeep(unsigned)
{
    // The Qt application object must exist before it can beep.
    tvforms::EnsureApp();
    QApplication::beep();
}
