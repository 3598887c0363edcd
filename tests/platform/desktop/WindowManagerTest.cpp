// Forms as a window manager meets them: a log's rows beside and after a window over it, the size
// limits the manager keeps a window to, and where message boxes open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include "Desktop.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/LogView_p.h"
#include "platform/forms/SizeConstraints.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"

namespace {

using namespace std::chrono_literals;

class WindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!desktop::OnXServer() || !desktop::WindowManagerRuns())
            GTEST_SKIP() << "needs an X server with a window manager (ctest runs it on one through "
                            "tests/platform/desktop/on-desktop, with Xvfb and openbox)";
    }
};

QWidget& WindowOf(TWinControl& control)
{
    control.HandleNeeded();
    return *control.Host()->widget;
}

// The window manager has mapped the form's window and drawn it.
bool Mapped(TCustomForm& form)
{
    QWidget& w = WindowOf(form);
    return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed();
}

// ---- the log beside and after a window over it ----

// A reading of the log: wide enough that its end shows beside the window over the log's left edge.
String Reading(int n)
{
    char line[64];
    std::snprintf(line, sizeof line, "%05d  %+.2f %+.2f", n, (n % 37) * 0.61 - 11, 7.5 - (n % 23) * 0.83);
    return line;
}

// Whether the screen shows the log's text area as the log draws it now, where no other window
// covers it (screen coordinates); why not in *why.
bool ShowsItsText(TvLogView& log, const QRect& covered, String* why)
{
    QWidget* area = log.viewport();
    const QPoint at = area->mapToGlobal(QPoint(0, 0));
    const QImage drawn = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, at.x(), at.y(), area->width(), area->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size()) {
        *why = "the screen's picture has another size";
        return false;
    }
    const QRect hidden = covered.translated(-at);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (!hidden.contains(x, y) && shown.pixel(x, y) != drawn.pixel(x, y)) {
                *why = "row " + std::to_string(y / QFontMetrics(log.font()).lineSpacing()) + " differs at (" +
                       std::to_string(x) + ", " + std::to_string(y) + ")";
                return false;
            }
    return true;
}

struct LogUnderAWindow : WindowManager {
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TOwnedPtr<TForm> cover{new TForm(nullptr)};
    TMemo* memo = nullptr;
    int next = 0;

    void SetUp() override
    {
        WindowManager::SetUp();
        if (IsSkipped()) return;
        // As the viewer's log: a memo with both bars in the window's font, following its end.
        form->SetCaption("A log");
        form->SetBounds(300, 60, 500, 460);
        form->Font()->SetName("MS Sans Serif");
        form->Font()->SetHeight(-11);
        memo = new TMemo(form.get());
        memo->SetParent(form.get());
        memo->SetBounds(270, 16, 209, 393);
        memo->SetScrollBars(ssBoth);
        // A few rows to start with: the first steps add rows below them, the later ones scroll.
        Add(10);
        form->Show();
        cover->SetCaption("Over the log");
        cover->SetColor(clYellow);
        ASSERT_TRUE(desktop::PumpUntil([&] { return Mapped(*form); }, 60s)) << "the log's window never showed";
    }
    TvLogView& Log() { return dynamic_cast<TvLogView&>(WindowOf(*memo)); }
    void Add(int lines)
    {
        for (int i = 0; i < lines; ++i) memo->Lines()->Add(Reading(next++));
    }
    // Where the other window stands, its frame included, with a margin for a frame the window
    // system reports short.
    QRect Covered()
    {
        if (!cover->Visible()) return {};
        return WindowOf(*cover).frameGeometry().adjusted(-8, -8, 8, 8);
    }
    // The log's text reaches the screen beside the other window (bounded: a busy machine paints late).
    void ExpectShown(const String& when)
    {
        String why;
        EXPECT_TRUE(desktop::PumpUntil([&] { return ShowsItsText(Log(), Covered(), &why); }, 60s))
            << when << ": " << why;
    }
    // Places the other window by its client area on the screen and waits until the screen shows it.
    void PlaceCover(QRect client)
    {
        cover->SetBounds(client.x() - 8, client.y() - 31, client.width() + 16, client.height() + 39);
        cover->Show();
        ASSERT_TRUE(desktop::PumpUntil(
            [&] {
                const QRect at = WindowOf(*cover).geometry();
                const QImage middle = QGuiApplication::primaryScreen()
                                          ->grabWindow(0, at.center().x(), at.center().y(), 1, 1)
                                          .toImage();
                return Mapped(*cover) && !middle.isNull() && middle.pixelColor(0, 0) == QColor(Qt::yellow);
            },
            60s))
            << "the other window never showed";
    }
};

// Rows come a few at a time, as a stream's do, while a window stands over the log's left edge and
// ends across its rows (as the chart editor over the viewer's log): each step's rows show beside it.
TEST_F(LogUnderAWindow, RowsShowBesideAWindowOverTheLog)
{
    const QRect area(Log().viewport()->mapToGlobal(QPoint(0, 0)), Log().viewport()->size());
    PlaceCover(QRect(area.left() - 300, area.top() - 80, 330, area.height() / 2 + 80));
    ASSERT_TRUE(Covered().intersects(area));
    ASSERT_FALSE(Covered().contains(area));
    ExpectShown("under the window");
    for (int step = 0; step < 30 && !HasFailure(); ++step) {
        Add(1 + step % 3);
        ExpectShown("step " + std::to_string(step));
    }
}

// Rows that come while a window covers the whole log show once it has gone.
TEST_F(LogUnderAWindow, RowsThatCameWhileTheLogWasCoveredShowWhenItIsUncovered)
{
    const QRect area(Log().viewport()->mapToGlobal(QPoint(0, 0)), Log().viewport()->size());
    PlaceCover(area.adjusted(-20, -20, 20, 20));
    for (int step = 0; step < 10; ++step) {
        Add(1 + step % 3);
        testkit::Pump(20);
    }
    cover->Hide();
    ExpectShown("uncovered");
}

// ---- size limits ----

// The minimum and maximum size in the window's WM_NORMAL_HINTS as xprop reads them ("none" when
// the window has none), as "width x height".
struct SizeHints {
    String least, most;
};

SizeHints NormalHints(QWidget& window)
{
    const QString text = QString::fromStdString(
        desktop::Output("xprop -id " + std::to_string(window.winId()) + " WM_NORMAL_HINTS 2>/dev/null"));
    const auto sizeAfter = [&](const char* what) -> String {
        const QRegularExpressionMatch m = QRegularExpression(QString(what) + R"(: (\d+) by (\d+))").match(text);
        return m.hasMatch() ? (m.captured(1) + " x " + m.captured(2)).toStdString() : "none";
    };
    return {sizeAfter("minimum size"), sizeAfter("maximum size")};
}

// A form's constraints are its outer size; the window manager gets the client area's, which the
// user's drag of the window's frame cannot leave.
TEST_F(WindowManager, ConstraintsReachTheWindowManagerAsTheWindowsSizeLimits)
{
    if (!desktop::Have("xprop") || !desktop::Have("xdotool")) GTEST_SKIP() << "needs xprop and xdotool";
    const struct {
        const char* what;
        int minWidth, minHeight, maxWidth, maxHeight;
        bool raiseMinimumInHandler;
        QSize least;  // of the client area; empty: none
        const char* hintedLeast;
        const char* hintedMost;
    } cases[] = {
        {"none", 0, 0, 0, 0, false, {}, "none", "none"},
        {"minimum", 400, 300, 0, 0, false, {384, 261}, "384 x 261", "none"},
        {"maximum", 0, 0, 500, 450, false, {}, "none", "484 x 411"},
        {"both", 350, 250, 600, 500, false, {334, 211}, "334 x 211", "584 x 461"},
        {"minimum raised by OnConstrainedResize", 300, 200, 0, 0, true, {404, 261}, "404 x 261", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->SetCaption(String("Limits: ") + c.what);
        form->SetBounds(60, 60, 420, 340);
        if (c.raiseMinimumInHandler)
            form->SetOnConstrainedResize([](TObject*, int& minWidth, int& minHeight, int&, int&) {
                minWidth = 420;
                minHeight = 300;
            });
        form->Constraints()->SetMinWidth(c.minWidth);
        form->Constraints()->SetMinHeight(c.minHeight);
        form->Constraints()->SetMaxWidth(c.maxWidth);
        form->Constraints()->SetMaxHeight(c.maxHeight);
        form->Show();
        QWidget& window = WindowOf(*form);
        ASSERT_TRUE(desktop::PumpUntil([&] { return Mapped(*form); }, 60s)) << "the window never showed";
        const SizeHints hints = NormalHints(window);
        EXPECT_EQ(hints.least, c.hintedLeast);
        EXPECT_EQ(hints.most, c.hintedMost);
        if (c.least.isEmpty()) continue;
        // The user makes it as small as he can: the manager stops at the minimum, and the form
        // has the window's size.
        std::system(("xdotool windowsize " + std::to_string(window.winId()) + " 100 100").c_str());
        EXPECT_TRUE(desktop::PumpUntil([&] { return window.size() == c.least; }, 60s))
            << window.width() << " x " << window.height();
        EXPECT_EQ(form->ClientWidth(), c.least.width());
        EXPECT_EQ(form->ClientHeight(), c.least.height());
    }
}

TEST_F(WindowManager, ConstraintsSetOnAShownFormReachTheWindowManager)
{
    if (!desktop::Have("xprop")) GTEST_SKIP() << "needs xprop";
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetCaption("Limits set later");
    form->SetBounds(60, 60, 420, 340);
    form->Show();
    QWidget& window = WindowOf(*form);
    ASSERT_TRUE(desktop::PumpUntil([&] { return Mapped(*form); }, 60s)) << "the window never showed";
    EXPECT_EQ(NormalHints(window).least, "none");
    // As the chart editor does on showing: at least the size it has.
    form->Constraints()->SetMinWidth(form->Width());
    form->Constraints()->SetMinHeight(form->Height());
    EXPECT_TRUE(desktop::PumpUntil([&] { return NormalHints(window).least == "404 x 301"; }, 60s));
    form->Constraints()->SetMinWidth(0);
    form->Constraints()->SetMinHeight(0);
    EXPECT_TRUE(desktop::PumpUntil([&] { return NormalHints(window).least == "none"; }, 60s));
}

// A form that was placed into a control has no limits there; taken out, its window has them.
TEST_F(WindowManager, AFormTakenOutOfAControlGetsItsLimitsBack)
{
    if (!desktop::Have("xprop")) GTEST_SKIP() << "needs xprop";
    TOwnedPtr<TForm> host(new TForm(nullptr));
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetCaption("Taken out");
    form->Constraints()->SetMinWidth(400);
    form->Constraints()->SetMinHeight(300);
    form->SetParent(host.get());
    form->SetParent(nullptr);
    form->SetBounds(60, 60, 420, 340);
    form->Show();
    QWidget& window = WindowOf(*form);
    ASSERT_TRUE(desktop::PumpUntil([&] { return Mapped(*form); }, 60s)) << "the window never showed";
    EXPECT_EQ(NormalHints(window).least, "384 x 261");
}

// ---- message boxes ----

// The application's main form, shown at (40, 40) with the size given, freed at the end.
struct MainForm {
    MainForm(int width, int height)
    {
        Application->CreateForm(form);
        form->SetCaption("The main form");
        form->SetBounds(40, 40, width, height);
        form->Show();
    }
    ~MainForm() { form->Free(); }
    TForm* form = nullptr;
};

// Answers the next message box with its default button, noting where it stood once it showed.
class BoxWatcher {
public:
    BoxWatcher()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed() || Where)
                return;
            Where = box->frameGeometry();
            QTimer::singleShot(0, box->defaultButton(), &QAbstractButton::click);
        });
        timer_.start(20);
    }
    std::optional<QRect> Where;

private:
    QTimer timer_;
};

// A box opens over the form it belongs to: the active one, else the main form.
TEST_F(WindowManager, MessageBoxesOpenOverTheActiveFormOrTheMainForm)
{
    enum Expect { OverMain, OverOther };
    const struct {
        const char* what;
        bool showOther, hideOther, activateMain;
        Expect over;
    } cases[] = {
        {"the main form alone", false, false, false, OverMain},
        {"after another form closed", true, true, false, OverMain},
        {"another form active", true, false, false, OverOther},
        {"the main form activated again by a click", true, false, true, OverMain},
    };
    testkit::Pump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MainForm shown(420, 340);
        TForm* main = shown.form;
        ASSERT_EQ(Application->MainForm(), main);
        ASSERT_TRUE(desktop::PumpUntil([&] { return Mapped(*main); }, 60s));
        TOwnedPtr<TForm> other(new TForm(nullptr));
        other->SetCaption("Another form");
        other->SetBounds(760, 560, 420, 340);
        if (c.showOther) {
            other->Show();
            ASSERT_TRUE(desktop::PumpUntil([&] { return Mapped(*other) && WindowOf(*other).isActiveWindow(); }, 60s));
        }
        if (c.hideOther) {
            other->Hide();
            ASSERT_TRUE(desktop::PumpUntil([&] { return WindowOf(*main).isActiveWindow(); }, 60s));
        }
        if (c.activateMain) {
            std::system(("xdotool windowactivate " + std::to_string(WindowOf(*main).winId())).c_str());
            ASSERT_TRUE(desktop::PumpUntil([&] { return WindowOf(*main).isActiveWindow(); }, 60s));
        }
        BoxWatcher watcher;
        ShowMessage("Open Com port.");
        ASSERT_TRUE(watcher.Where) << "no box showed";
        const QRect form = WindowOf(c.over == OverMain ? *main : *other).frameGeometry();
        EXPECT_TRUE(form.contains(watcher.Where->center()))
            << "the box's middle (" << watcher.Where->center().x() << ", " << watcher.Where->center().y()
            << ") is not on the form at (" << form.x() << ", " << form.y() << ", " << form.width() << " x "
            << form.height() << ")";
    }
}

}  // namespace

// ---- modal forms ----

// Runs `then` once, from inside form's modal loop, after the window manager has shown the form.
class WhenShown {
public:
    WhenShown(TCustomForm& form, std::function<void()> then) : form_(form), then_(std::move(then))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (done_ || !Mapped(form_) || !form_.InModal()) return;
            done_ = true;
            timer_.stop();
            then_();
        });
        timer_.start(20);
    }

private:
    TCustomForm& form_;
    std::function<void()> then_;
    QTimer timer_;
    bool done_ = false;
};

// The window id the window manager reads as the window's transient parent ("" for none).
String TransientFor(QWidget& window)
{
    const String out = desktop::Output("xprop -id " + std::to_string(window.winId()) + " WM_TRANSIENT_FOR");
    const auto at = out.find("window id # ");
    return at == String::npos ? String() : String(std::to_string(std::stoul(out.substr(at + 12), nullptr, 16)));
}

// A dialog opened from a modal window the user moved away from the main form (the chart editor
// over the viewer) opens over that window, and the window manager keeps it over it; closed, it
// leaves the window it came from as it was.
TEST_F(WindowManager, AModalDialogOpensOverTheWindowItWasOpenedFrom)
{
    if (!desktop::Have("xprop") || !desktop::Have("xdotool")) GTEST_SKIP() << "needs xprop and xdotool";
    testkit::Pump();
    const MainForm shown(700, 600);
    TForm* main = shown.form;
    ASSERT_TRUE(desktop::PumpUntil([&] { return Mapped(*main); }, 60s));
    const struct {
        const char* what;
        TPosition position;
    } cases[] = {{"centred on the screen", poScreenCenter}, {"placed nowhere", poDesigned}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TOwnedPtr<TForm> editor(new TForm(nullptr));
        editor->SetCaption("The editor");
        editor->SetBounds(0, 0, 420, 340);
        editor->SetPosition(poScreenCenter);
        TOwnedPtr<TForm> dialog(new TForm(nullptr));
        dialog->SetCaption("A dialog");
        dialog->SetBounds(0, 0, 200, 120);
        dialog->SetPosition(c.position);
        std::optional<QRect> over, editorAt;
        String transientFor, editorWindow;
        // The dialog, once shown: where it stands and whom the window manager keeps it over.
        WhenShown measure(*dialog, [&] {
            over = WindowOf(*dialog).frameGeometry();
            editorAt = WindowOf(*editor).frameGeometry();
            transientFor = TransientFor(WindowOf(*dialog));
            dialog->SetModalResult(mrOk);
        });
        // The editor, once shown: the user drags it to the screen's lower right, then opens the dialog.
        WhenShown open(*editor, [&] {
            QWidget& window = WindowOf(*editor);
            editorWindow = std::to_string(window.winId());
            std::system(("xdotool windowmove " + editorWindow + " 800 600").c_str());
            desktop::PumpUntil([&] { return window.frameGeometry().x() > 700; }, 60s);
            dialog->ShowModal();
            editor->SetModalResult(mrOk);
        });
        editor->ShowModal();
        ASSERT_TRUE(over) << "the dialog never showed";
        EXPECT_TRUE(editorAt->contains(over->center()))
            << "the dialog's middle (" << over->center().x() << ", " << over->center().y()
            << ") is not on the editor at (" << editorAt->x() << ", " << editorAt->y() << ")";
        EXPECT_EQ(transientFor, editorWindow);
        EXPECT_TRUE(String(desktop::Output("xprop -id " + editorWindow + " WM_TRANSIENT_FOR")).find("window id") !=
                    String::npos)
            << "the editor is kept over the main form";
    }
}
