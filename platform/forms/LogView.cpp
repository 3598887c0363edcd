// The memo's view for lines that do not wrap: drawn from the line store, nothing kept per line.
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "platform/forms/LogView_p.h"

namespace {

// Draws the unwrapped lines of a memo straight from a TLineStore and turns mouse and keys into
// caret moves, selections and edits. Notes about store changes adjust positions at once and queue
// one sync, which measures new lines, clamps caret and anchor, sets the scroll ranges and asks for
// the repaint. Input that depends on the ranges runs a waiting sync first. Edits never touch the
// store here: replaceSelection hands them to the edit_ callback and then syncs. A position is a
// line and a byte offset in its UTF-8 text, kept on a character boundary by clamp and step.
constexpr int Margin = 2;  // left of the text, as an edit control leaves

// The length is passed along because a string_view need not end in a zero byte.
QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// True for the second and later bytes of a UTF-8 character, which have the form 10xxxxxx; a
// position must not stop before one.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// A scroll bar that repaints only when its picture changes, and while a stream moves it, at most a
// few times a second: a log growing by a few lines a frame mostly leaves the handle where it was.
// A held-back repaint goes with the stream's next change once it is due, so that it joins the
// paint pass of that change instead of making a pass of its own; the timer only shows the last
// picture of a stream that stopped.
class TvLogView::TScrollBar : public QScrollBar {
public:
    explicit TScrollBar(Qt::Orientation orientation) : QScrollBar(orientation)
    {
        later_.setSingleShot(true);
        QObject::connect(&later_, &QTimer::timeout, this, [this] {
            // A change that painted in the meantime has already shown the picture, and nothing is
            // left to do.
            if (!deferred_) return;
            deferred_ = false;
            painted_.start();
            update();
        });
    }
    void SetQuiet(bool quiet) { quiet_ = quiet; }

protected:
    void sliderChange(SliderChange change) override
    {
        // Value and range are already set when Qt calls this, so returning early only leaves out
        // the repaint. Other kinds of change go straight to the base class.
        if (change == SliderRangeChange || change == SliderValueChange) {
            QStyleOptionSlider option;
            initStyleOption(&option);
            const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                                         this);
            // Bit 1 for the start and bit 2 for the end, so a bar with nothing to scroll gives 3.
            // The handle can look the same while an end is reached, hence the separate test.
            const int ends = (value() == minimum() ? 1 : 0) | (value() == maximum() ? 2 : 0);  // arrows may grey
            const bool due = painted_.isValid() && painted_.elapsed() >= QuietMs;
            // The same picture needs no repaint, unless an earlier one was held back and its time
            // has come.
            if (handle == handle_ && ends == ends_ && !(deferred_ && due)) return;
            handle_ = handle;
            ends_ = ends;
            // Holding back is for stream changes only: never while the user drags the handle, and
            // never before the first paint has started the clock.
            if (quiet_ && !isSliderDown() && painted_.isValid() && !due) {
                if (!deferred_) {
                    deferred_ = true;
                    // Fires 500 ms after the last paint: with 100 ms gone it waits 400. A stream
                    // still running passes the 250 ms limit before that and paints along with its
                    // own change.
                    later_.start(2 * QuietMs - static_cast<int>(painted_.elapsed()));
                }
                return;
            }
            deferred_ = false;
            later_.stop();
            painted_.start();
        }
        QScrollBar::sliderChange(change);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        // Forgets the remembered handle, so the next change is compared with nothing and repaints.
        handle_ = {};
        QScrollBar::resizeEvent(event);
    }

private:
    static constexpr int QuietMs = 250;
    QRect handle_;
    // No result of the end test is -1, so the first comparison always finds a difference.
    int ends_ = -1;
    bool quiet_ = false;
    bool deferred_ = false;
    QElapsedTimer painted_;
    QTimer later_;
};

TvLogView::TvLogView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The scroll area takes ownership of both bars; the typed pointers are kept for SetQuiet.
    vbar_ = new TScrollBar(Qt::Vertical);
    hbar_ = new TScrollBar(Qt::Horizontal);
    setVerticalScrollBar(vbar_);
    setHorizontalScrollBar(hbar_);
    // Qt does not clear the viewport before painting, so paintEvent must fill all of the area it
    // is given.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The scroll bars are always on or always off: the area's re-layout after each range change
    // (queued, so it costs a second paint pass of the window) has nothing to do.
    QObject::disconnect(verticalScrollBar(), &QScrollBar::rangeChanged, this, nullptr);
    QObject::disconnect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, nullptr);
    dragTimer_.setInterval(50);
    QObject::connect(&dragTimer_, &QTimer::timeout, this, [this] { dragScroll(); });
    Reset();
}

void TvLogView::SetStore(const TLineStore* store)
{
    // Only the pointer is kept and lines are read from it at each paint, so the store must live as
    // long as it is set here.
    store_ = store;
    Reset();
}

void TvLogView::SetEditing(std::function<bool()> readOnly, TEdit edit)
{
    // Asked again at each edit, so a change of the memo's state needs no call here. Without an
    // edit callback the view takes no edits.
    readOnly_ = std::move(readOnly);
    edit_ = std::move(edit);
}

// ---- changes of the store ----

void TvLogView::Appended() { scheduleSync(); }

void TvLogView::Inserted(int index)
{
    repaintAll_ = true;
    // measured_ counts the lines from the top whose width is already in widest_. A line put among
    // them is measured now, as sync only looks at those from measured_ on. The store must already
    // hold the new line.
    if (index < measured_) {
        widest_ = std::max(widest_, measure(line(index)));
        ++measured_;
    }
    // A line put in at the caret's own index pushes the caret down too, so it stays in its text.
    if (caret_.line >= index) ++caret_.line;
    if (anchor_.line >= index) ++anchor_.line;
    scheduleSync();
}

void TvLogView::Replaced(int index)
{
    repaintAll_ = true;
    // The width can only grow here: a shorter text does not narrow the scroll range until Reset.
    if (index < measured_) widest_ = std::max(widest_, measure(line(index)));
    scheduleSync();
}

void TvLogView::Deleted(int index)
{
    repaintAll_ = true;
    if (index < measured_) --measured_;  // the widest stays: a log only grows
    // A caret on the deleted line keeps its index and so lands on the line that followed; sync
    // clamps it if there is none or its column is too far right.
    if (caret_.line > index) --caret_.line;
    if (anchor_.line > index) --anchor_.line;
    scheduleSync();
}

void TvLogView::Reset()
{
    QFontMetrics fm(font());
    // Widths of the 256 Latin-1 characters in the current font, which let measure add up most text
    // without shaping it.
    for (int c = 0; c < 256; ++c) advance_[c] = fm.horizontalAdvance(QChar(c));
    numbers_ = {};
    widest_ = 0;
    // Makes the next sync measure each line again, as the old widths belong to another font or
    // store.
    measured_ = 0;
    repaintAll_ = true;
    scheduleSync();
}

namespace {
const QEvent::Type SyncEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
}

void TvLogView::scheduleSync()
{
    // Any number of changes before the event arrives share one sync.
    if (syncQueued_) return;
    syncQueued_ = true;
    // After whatever else this pass of the message loop adds, and ahead of the window's paint
    // request, which is posted at a lower priority: the paint then finds the view up to date.
    QCoreApplication::postEvent(this, new QEvent(SyncEvent));
}

bool TvLogView::event(QEvent* event)
{
    if (event->type() != SyncEvent) return QAbstractScrollArea::event(event);
    // A direct call may have done the work since the event was posted; then the event finds
    // nothing waiting.
    if (syncQueued_) sync();
    return true;
}

void TvLogView::sync()
{
    syncQueued_ = false;
    QScrollBar* v = verticalScrollBar();
    // Must be read before the ranges change: afterwards a view at the old end would seem to be in
    // the middle and would stop following.
    const bool atEnd = v->value() >= v->maximum();  // a view at the end follows what comes
    const int n = count();
    for (; measured_ < n; ++measured_) widest_ = std::max(widest_, measure(line(measured_)));
    // Matters when the store has shrunk: the loop does not run then, and the count must come down
    // with it.
    measured_ = n;
    caret_ = clamp(caret_);
    anchor_ = clamp(anchor_);
    // Lines that only came at the end move the bars quietly and scroll what is drawn; then just
    // their rows are painted.
    const bool appendedOnly = !repaintAll_;
    vbar_->SetQuiet(appendedOnly);
    hbar_->SetQuiet(appendedOnly);
    updateRanges();
    // Moving the bar calls scrollContentsBy, which shifts the rows already drawn.
    if (atEnd) v->setValue(v->maximum());
    vbar_->SetQuiet(false);
    hbar_->SetQuiet(false);
    if (appendedOnly) {
        const int lh = lineHeight();
        const QRect rows(0, (shown_ - TopLine()) * lh, viewport()->width(), (n - shown_) * lh);
        if (n > shown_) viewport()->update(rows.intersected(viewport()->rect()));
    } else {
        viewport()->update();
    }
    repaintAll_ = false;
    shown_ = n;
}

void TvLogView::updateRanges()
{
    const int visible = VisibleLines();
    QScrollBar* v = verticalScrollBar();
    // 100 lines with 30 visible give 0 to 70, so the last position shows a full page.
    v->setRange(0, std::max(0, count() - visible));
    v->setPageStep(visible);
    v->setSingleStep(1);
    QScrollBar* h = horizontalScrollBar();
    const int width = viewport()->width();
    // A margin on each side and one pixel for the caret: a widest line of 400 in a view of 300
    // gives 405 - 300 = 105.
    h->setRange(0, std::max(0, widest_ + 2 * Margin + 1 - width));
    h->setPageStep(std::max(1, width));
    h->setSingleStep(std::max(1, advance_['x']));
}

// ---- geometry ----

int TvLogView::lineHeight() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }

// The bar can be behind the store until the next sync, so its value is limited to lines that
// exist; an empty store gives 0.
int TvLogView::TopLine() const { return std::clamp(verticalScrollBar()->value(), 0, std::max(0, count() - 1)); }

// Whole lines only, and at least one, so that a page step always moves.
int TvLogView::VisibleLines() const { return std::max(1, viewport()->height() / lineHeight()); }

int TvLogView::measure(std::string_view text) const
{
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // The two bytes of a character up to U+00FF join to its table index: C3 A9 gives (3 <<
            // 6) | 0x29 = 0xE9. Lead bytes from C4 on would pass the end of the table.
            width += advance_[c];
        } else if ((c & 0xE0) == 0xC0 && c < 0xC4 && i + 1 < text.size()) {
            width += advance_[((c & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F)];
        } else {
            // The sum so far is dropped and the whole line measured at once.
            return QFontMetrics(font()).horizontalAdvance(ToQ(text));  // beyond Latin-1: shape it
        }
    }
    return width;
}

int TvLogView::xOf(TPos pos) const
{
    if (pos.line >= count()) return Margin - horizontalScrollBar()->value();
    // The column counts bytes, so the text before it is cut in bytes and only then converted and
    // measured.
    const int prefix = QFontMetrics(font()).horizontalAdvance(
        ToQ(line(pos.line).substr(0, static_cast<std::size_t>(pos.col))));
    return Margin + prefix - horizontalScrollBar()->value();
}

QPoint TvLogView::PointOf(TPos pos) const { return {xOf(pos), (pos.line - TopLine()) * lineHeight()}; }

TvLogView::TPos TvLogView::posAt(QPoint point) const
{
    const int n = count();
    if (n == 0) return {};
    // Division rounds towards zero, which would put y -1 in row 0. With a line height of 15 this
    // gives row -1 for -1 to -15 and row -2 from -16 on, so a drag above the edge reaches earlier
    // lines.
    const int row = point.y() < 0 ? -1 - (-point.y() - 1) / lineHeight() : point.y() / lineHeight();
    const int index = std::clamp(TopLine() + row, 0, n - 1);
    const std::string_view bytes = line(index);
    const QString text = ToQ(bytes);
    const int x = point.x() - Margin + horizontalScrollBar()->value();
    // The character boundary nearest to x, found by halving over the prefix widths.
    std::vector<qsizetype> bounds;
    // Leaves out the place inside a surrogate pair, so a character beyond 16 bits is never split.
    // An empty line still gets the boundary 0.
    for (qsizetype i = 0; i <= text.size(); ++i)
        if (i == text.size() || !text[i].isLowSurrogate()) bounds.push_back(i);
    QFontMetrics fm(font());
    auto width = [&](std::size_t b) { return fm.horizontalAdvance(text.left(bounds[b])); };
    std::size_t lo = 0, hi = bounds.size() - 1;
    while (lo < hi) {
        // Rounded up on purpose: with hi = lo + 1, rounding down would give mid = lo, and lo = mid
        // would never end the loop.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (width(mid) <= x)
            lo = mid;
        else
            hi = mid - 1;
    }
    // lo is the last boundary not right of x. With boundaries at 10 and 18, x 15 is nearer to 18
    // and moves on; a tie stays left.
    if (lo + 1 < bounds.size() && x - width(lo) > width(lo + 1) - x) ++lo;
    // The boundary counts UTF-16 units, while a position counts UTF-8 bytes, hence the conversion
    // back.
    return {index, static_cast<int>(text.left(bounds[lo]).toUtf8().size())};
}

TvLogView::TPos TvLogView::clamp(TPos pos) const
{
    const int n = count();
    if (n == 0) return {};
    pos.line = std::clamp(pos.line, 0, n - 1);
    const std::string_view bytes = line(pos.line);
    pos.col = std::clamp(pos.col, 0, static_cast<int>(bytes.size()));
    // A column inside a character goes back to its first byte. The line's length is a valid
    // column, after the last character.
    while (pos.col > 0 && pos.col < static_cast<int>(bytes.size()) &&
           Continuation(bytes[static_cast<std::size_t>(pos.col)]))
        --pos.col;
    return pos;
}

TvLogView::TPos TvLogView::step(TPos pos, int direction) const
{
    if (count() == 0) return {};
    const std::string_view bytes = line(pos.line);
    const int length = static_cast<int>(bytes.size());
    if (direction < 0) {
        // The line break counts as one step: from column 0 to the end of the line above, and from
        // a line's end to column 0 below. At either end of the text the position stays. pos.line
        // must exist, as it is read unchecked.
        if (pos.col == 0) return pos.line > 0 ? TPos{pos.line - 1, static_cast<int>(line(pos.line - 1).size())} : pos;
        do --pos.col;
        while (pos.col > 0 && Continuation(bytes[static_cast<std::size_t>(pos.col)]));
        return pos;
    }
    if (pos.col >= length) return pos.line + 1 < count() ? TPos{pos.line + 1, 0} : pos;
    do ++pos.col;
    while (pos.col < length && Continuation(bytes[static_cast<std::size_t>(pos.col)]));
    return pos;
}

void TvLogView::ensureLineVisible(int index)
{
    QScrollBar* v = verticalScrollBar();
    const int top = v->value();
    const int visible = VisibleLines();
    if (index < top)
        v->setValue(index);
    else if (index >= top + visible)
        v->setValue(index - visible + 1);
}

void TvLogView::ensureVisible(TPos pos)
{
    ensureLineVisible(pos.line);
    QScrollBar* h = horizontalScrollBar();
    // Taken back to text coordinates, so the comparisons do not depend on the present scroll
    // value.
    const int x = xOf(pos) + h->value();  // in the text
    const int width = viewport()->width();
    if (x < h->value() + Margin)
        h->setValue(x - Margin);
    else if (x > h->value() + width - Margin - 1)
        h->setValue(x - width + Margin + 1);
}

// ---- selection ----

void TvLogView::Select(TPos anchor, TPos caret)
{
    // Lines just added are not in the scroll ranges yet, and the bar could not move to them.
    if (syncQueued_) sync();
    anchor_ = clamp(anchor);
    caret_ = clamp(caret);
    // Forgets the column that up and down aim for, so the next vertical move starts from the new
    // caret.
    preferredX_ = -1;
    ensureVisible(caret_);
    viewport()->update();
}

void TvLogView::moveCaret(TPos to, bool extend)
{
    caret_ = clamp(to);
    // Without extend the anchor joins the caret, which empties the selection.
    if (!extend) anchor_ = caret_;
    ensureVisible(caret_);
    viewport()->update();
}

String TvLogView::SelectedText() const
{
    // The anchor may lie after the caret, so both are put in text order first.
    const TPos a = std::min(anchor_, caret_);
    const TPos b = std::max(anchor_, caret_);
    if (a == b || count() == 0) return {};
    String out;
    for (int i = a.line; i <= b.line; ++i) {
        const std::string_view bytes = line(i);
        const std::size_t from = i == a.line ? static_cast<std::size_t>(a.col) : 0;
        const std::size_t to = i == b.line ? static_cast<std::size_t>(b.col) : bytes.size();
        out.append(bytes.substr(from, to - from));
        // A break stands between lines but not after the last one; a selection ending at column 0
        // still ends in a break.
        if (i < b.line) out += '\n';
    }
    return out;
}

void TvLogView::copy() const
{
    const String text = SelectedText();
    // An empty selection leaves the clipboard as it was.
    if (!text.empty()) QGuiApplication::clipboard()->setText(ToQ(text));
}

void TvLogView::replaceSelection(const String& text)
{
    if (!edit_ || (readOnly_ && readOnly_())) return;
    if (syncQueued_) sync();
    const TPos a = std::min(anchor_, caret_);
    const TPos b = std::max(anchor_, caret_);
    // A handler may delete this view during the edit; the guarded pointer then turns null and no
    // member is touched any more.
    QPointer<TvLogView> self(this);
    const TPos end = edit_(a, b, text);  // the memo's change handlers run here
    if (!self) return;
    // Brings the ranges up to the edited text at once, so that ensureVisible can scroll to the new
    // caret.
    sync();
    caret_ = anchor_ = clamp(end);
    preferredX_ = -1;
    ensureVisible(caret_);
    viewport()->update();
}

// ---- events ----

void TvLogView::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    const QRect area = event->rect();
    const QPalette& pal = palette();
    p.fillRect(area, pal.base());
    const int n = count();
    const int lh = lineHeight();
    const int top = TopLine();
    const int ascent = QFontMetrics(font()).ascent();
    const int x0 = Margin - horizontalScrollBar()->value();
    const TPos a = std::min(anchor_, caret_);
    const TPos b = std::max(anchor_, caret_);
    const QFontMetrics fm(font());
    p.setFont(font());
    // A line of a number's characters (a reading) is set from them: a stream's lines are new text
    // at every paint.
    QList<QGlyphRun> runs;
    const auto drawLine = [&](const QString& text, int baseline) {
        if (numbers_.Runs(font(), text, viewport(), runs)) {
            for (const QGlyphRun& run : runs) p.drawGlyphRun(QPointF(x0, baseline), run);
        } else {
            p.drawText(x0, baseline, text);
        }
    };
    // Only rows that touch the area are drawn, cut-off ones included; the last index also stops at
    // the end of the text.
    const int last = std::min(n - 1, top + area.bottom() / lh);
    for (int i = top + std::max(0, area.top() / lh); i <= last; ++i) {
        const int y = (i - top) * lh;
        const std::string_view bytes = line(i);
        const QString text = ToQ(bytes);
        p.setPen(pal.text().color());
        drawLine(text, y + ascent);
        // What follows is for selected lines only: those from the first to the last line of a
        // selection that is not empty.
        if (a == b || i < a.line || i > b.line) continue;
        const int from = i == a.line ? x0 + fm.horizontalAdvance(ToQ(bytes.substr(0, static_cast<std::size_t>(a.col))))
                                     : x0;
        int to = i == b.line ? x0 + fm.horizontalAdvance(ToQ(bytes.substr(0, static_cast<std::size_t>(b.col))))
                             : x0 + fm.horizontalAdvance(text) + advance_[' '];  // the line break shows as a blank
        const QRect selection(from, y, std::max(0, to - from), lh);
        // The selected part is painted over the plain line: background first, then the whole line
        // again, clipped. Both passes start at the same x, so the glyphs fall in the same places.
        p.fillRect(selection, pal.highlight());
        p.save();
        p.setClipRect(selection);
        p.setPen(pal.highlightedText().color());
        drawLine(text, y + ascent);
        p.restore();
    }
    // Drawn last, on top of text and selection, and only with the focus.
    if (hasFocus()) p.fillRect(QRect(PointOf(caret_), QSize(1, lh)), pal.text());
}

void TvLogView::resizeEvent(QResizeEvent* event)
{
    QScrollBar* v = verticalScrollBar();
    // Read before the ranges change, as in sync.
    const bool atEnd = v->value() >= v->maximum();
    QAbstractScrollArea::resizeEvent(event);
    updateRanges();
    if (atEnd) v->setValue(v->maximum());  // a view at the end stays there
}

void TvLogView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) Reset();
}

// What is drawn moves with the bars; only the rows or columns it uncovers are painted.
void TvLogView::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy * lineHeight()); }

void TvLogView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    // The ranges must be current before the caret is placed and scrolled to.
    if (syncQueued_) sync();
    preferredX_ = -1;
    moveCaret(posAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
    dragging_ = true;
    dragPoint_ = event->position().toPoint();
}

void TvLogView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    dragPoint_ = event->position().toPoint();
    moveCaret(posAt(dragPoint_), true);
    // Beyond the top or bottom edge the view keeps scrolling while the button is held.
    const bool outside = dragPoint_.y() < 0 || dragPoint_.y() >= viewport()->height();
    // A pointer held still outside sends no more moves, so the timer goes on scrolling; back
    // inside, moves alone are enough.
    if (outside && !dragTimer_.isActive()) dragTimer_.start();
    if (!outside) dragTimer_.stop();
}

void TvLogView::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
    dragTimer_.stop();
}

void TvLogView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || count() == 0) return;
    // The word under the pointer: the run of bytes between blanks.
    const TPos at = posAt(event->position().toPoint());
    const std::string_view bytes = line(at.line);
    // In UTF-8 the bytes of longer characters are all 0x80 or above, so a blank found here is a
    // real one and both ends fall on character boundaries.
    auto blank = [&](int i) {
        return bytes[static_cast<std::size_t>(i)] == ' ' || bytes[static_cast<std::size_t>(i)] == '\t';
    };
    int from = at.col, to = at.col;
    while (from > 0 && !blank(from - 1)) --from;
    while (to < static_cast<int>(bytes.size()) && !blank(to)) ++to;
    // In "ab cd" a double click at column 4 selects 3 to 5.
    Select({at.line, from}, {at.line, to});
}

void TvLogView::dragScroll()
{
    QScrollBar* v = verticalScrollBar();
    if (dragPoint_.y() < 0)
        v->setValue(v->value() - 1);
    else if (dragPoint_.y() >= viewport()->height())
        v->setValue(v->value() + 1);
    // The pointer has not moved but the text under it has, so the position is worked out again and
    // the selection grows.
    moveCaret(posAt(dragPoint_), true);
}

void TvLogView::keyPressEvent(QKeyEvent* event)
{
    if (syncQueued_) sync();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int n = count();
    const TPos end = n == 0 ? TPos{} : TPos{n - 1, static_cast<int>(line(n - 1).size())};
    if (event->matches(QKeySequence::SelectAll)) return Select({}, end);
    if (event->matches(QKeySequence::Copy)) return copy();
    if (event->matches(QKeySequence::Cut)) {
        // In a read-only memo the text is still copied; replaceSelection then refuses the removal.
        copy();
        return replaceSelection({});
    }
    if (event->matches(QKeySequence::Paste)) {
        const QString text = QGuiApplication::clipboard()->text();
        if (!text.isEmpty()) replaceSelection(text.toStdString());
        return;
    }
    auto vertical = [&](int lines) {
        QScrollBar* h = horizontalScrollBar();
        // Kept over a run of vertical moves: from x 200 over a short line the caret returns to x
        // 200 on the next long one. Horizontal moves and edits reset it to -1.
        if (preferredX_ < 0) preferredX_ = xOf(caret_) + h->value();  // in the text, not the view
        const int target = std::clamp(caret_.line + lines, 0, std::max(0, n - 1));
        // Scrolls first, so that the target's row is worked out from the new top line.
        ensureLineVisible(target);
        const TPos to = posAt({preferredX_ - h->value(), (target - TopLine()) * lineHeight()});
        caret_ = clamp(to);
        if (!shift) anchor_ = caret_;
        ensureVisible(caret_);
        viewport()->update();
    };
    switch (event->key()) {
    case Qt::Key_Left: preferredX_ = -1; return moveCaret(step(caret_, -1), shift);
    case Qt::Key_Right: preferredX_ = -1; return moveCaret(step(caret_, 1), shift);
    case Qt::Key_Up: return vertical(-1);
    case Qt::Key_Down: return vertical(1);
    case Qt::Key_PageUp: return vertical(-VisibleLines());
    case Qt::Key_PageDown: return vertical(VisibleLines());
    case Qt::Key_Home: preferredX_ = -1; return moveCaret(ctrl ? TPos{} : TPos{caret_.line, 0}, shift);
    case Qt::Key_End:
        preferredX_ = -1;
        return moveCaret(ctrl || n == 0 ? end : TPos{caret_.line, static_cast<int>(line(caret_.line).size())}, shift);
    case Qt::Key_Return:
    case Qt::Key_Enter: return replaceSelection("\n");
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Tested before the anchor moves; otherwise the key would leave a selected character
        // behind in a read-only memo.
        if (readOnly_ && readOnly_()) return;
        // With nothing selected, the character or line break next to the caret becomes the
        // selection, which the empty text then replaces.
        if (anchor_ == caret_) anchor_ = step(caret_, event->key() == Qt::Key_Backspace ? -1 : 1);
        return replaceSelection({});
    default: break;
    }
    const QString text = event->text();
    // Only printable text is typed; with Ctrl or Alt held the key is a command for someone else.
    if (!text.isEmpty() && text.at(0).isPrint() && !ctrl && !(event->modifiers() & Qt::AltModifier))
        return replaceSelection(text.toStdString());
    // Lets Qt offer the key to the parent widget.
    event->ignore();
}

void TvLogView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The caret is painted only with the focus, so gaining it needs a repaint.
    viewport()->update();
}

void TvLogView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Takes the caret off the picture; the selection stays visible.
    viewport()->update();
}
