/*
 * Runs repaints, input and settings files for controls that supply their own PaintTo. A change
 * goes through InvalidateChange or BackGroundChange to scheduler_, which calls back to invalidate
 * the control or to start flushTimer_ for a change it holds back. Paint then calls PaintTo between
 * Lock and Unlock, straight onto a metafile or through a bitmap. Key and mouse events reach the
 * derived class through the i-prefixed hooks.
 */
#include "widgets/sevenseg/InstrumentComponent.h"

#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Messages.h"
#include "platform/forms/StandardProps.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Tick.h"
#include "widgets/sevenseg/PropertiesText.h"

TV_PUBLISHED(TiComponent)
{
    PublishStandardProps(*this, ShowHintStorage::DefaultFalse);
    Prop("OptionSaveAllProperties", &TiComponent::OptionSaveAllProperties, &TiComponent::SetOptionSaveAllProperties,
         false);
    Prop("AutoFrameRate", &TiComponent::AutoFrameRate, &TiComponent::SetAutoFrameRate, false);
    Prop("UpdateFrameRate", &TiComponent::UpdateFrameRate, &TiComponent::SetUpdateFrameRate, 60);
}

TColor DivideColor(TColor colour, int divisor)
{
    const auto c = static_cast<std::uint32_t>(colour);
    // Each channel is divided on its own and the top byte is kept: 0x00FF8040 by 2 gives
    // 0x007F4020. The divisor must be at least 1, as zero would be an integer division by zero.
    const std::uint32_t r = (c & 0xFF) / divisor, g = ((c >> 8) & 0xFF) / divisor, b = ((c >> 16) & 0xFF) / divisor;
    return static_cast<TColor>((c & 0xFF000000u) | r | (g << 8) | (b << 16));
}

void DrawBevelBorder(TCanvas& canvas, const TRect& rect, int type)
{
    TRect r = rect;
    switch (type) {
    case 0: DrawEdge(canvas.Handle(), r, EDGE_SUNKEN, BF_RECT); break;
    case 1: DrawEdge(canvas.Handle(), r, EDGE_RAISED, BF_RECT); break;
    case 2: {
        canvas.Pen()->SetColor(clBtnShadow);
        // Right and Bottom lie just outside the rectangle, hence the - 1; the fifth point repeats
        // the first because Polyline does not close the figure.
        const TPoint pts[] = {{r.Left, r.Top},
                              {r.Right - 1, r.Top},
                              {r.Right - 1, r.Bottom - 1},
                              {r.Left, r.Bottom - 1},
                              {r.Left, r.Top}};
        canvas.Polyline(pts, 5);
        break;
    }
    default: break;
    }
}

TObject* GetObjectProperty(TObject* object, const String& propertyName)
{
    if (!object) return nullptr;
    const TPropInfo* info = object->ClassType().FindProperty(propertyName);
    if (!info || (info->Kind != pkClass && info->Kind != pkComponent)) return nullptr;
    return info->Access->GetObj(object);
}

TiComponent::TiComponent(TComponent* owner)
    : TCustomControl(owner),
      scheduler_([] { return static_cast<double>(GetTickCount64()); }, [this] { Invalidate(); },
                 [this](unsigned delay) {
                     // Switching the timer off and on restarts the wait with the new delay. The
                     // scheduler is built before flushTimer_, so this callback must not run during
                     // the scheduler's own construction.
                     flushTimer_->SetEnabled(false);
                     flushTimer_->SetInterval(delay);
                     flushTimer_->SetEnabled(true);
                 }),
      errorFont_(std::make_unique<TFont>()),
      flushTimer_(new TTimer(nullptr))
{
    creationTime_ = Now();
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks, csReplicatable});
    errorFont_->SetColor(clRed);
    errorFont_->SetStyle(TFontStyles{fsBold});
    errorFont_->SetOnChange(TNotifyEvent([this](TObject*) { InvalidateChange(); }));
    flushTimer_->SetEnabled(false);
    flushTimer_->SetOnTimer(TNotifyEvent(this, &TiComponent::FlushTimer));
}

TiComponent::~TiComponent() = default;

void TiComponent::FlushTimer(TObject*)
{
    // The timer repeats by itself, so it is stopped here. Stopping it after Flush instead would
    // cancel a new delay that Flush may have asked for.
    flushTimer_->SetEnabled(false);
    scheduler_.Flush();
}

void TiComponent::SetRepaintClock(TRepaintScheduler::Clock clock) { scheduler_.SetClock(std::move(clock)); }

bool TiComponent::IsDesigning()
{
    bool designing = TComponent::IsDesigning();
    if (designingHook_) designingHook_(this, designing);
    return designing;
}

void TiComponent::SetErrorActive(bool on)
{
    if (AssignIfChanged(errorActive_, on)) BackGroundChange();
}

TPoint TiComponent::GetCenterPoint() const
{
    return TPoint{Width() / 2 + centerOffset_.X, Height() / 2 + centerOffset_.Y};
}

void TiComponent::SetCachedBackground(bool on)
{
    if (AssignIfChanged(cachedBackground_, on)) BackGroundChange();
}

void TiComponent::SetUpdateFrameRate(int value)
{
    if (value == scheduler_.UpdateFrameRate()) return;
    scheduler_.SetUpdateFrameRate(value);
    BackGroundChange();
}

void TiComponent::SetAutoFrameRate(bool value)
{
    if (value == scheduler_.AutoFrameRate()) return;
    scheduler_.SetAutoFrameRate(value);
    if (value)
        BackGroundChange();
    else
        EndUpdate();
}

void TiComponent::SetBackGroundColor(TColor value)
{
    if (AssignIfChanged(backGroundColor_, value)) BackGroundChange();
}

void TiComponent::SetBorderStyle(TiBevelStyle value)
{
    if (AssignIfChanged(borderStyle_, value)) BackGroundChange();
}

void TiComponent::InvalidateChange() { scheduler_.ForegroundChange(); }

void TiComponent::BackGroundChange()
{
    // The flag stays set until DrawBackground runs; InvalidateChange leaves it alone.
    backgroundNeedsRedraw_ = true;
    scheduler_.BackgroundChange();
}

void TiComponent::BeginUpdate() { scheduler_.BeginUpdate(); }

void TiComponent::EndUpdate() { scheduler_.EndUpdate(); }

bool TiComponent::AllowChange(const String& propertyName)
{
    // Starts as true, so a missing hook, or one that leaves allow alone, lets the change through.
    bool allow = true;
    if (beforeChangeHook_) beforeChangeHook_(this, propertyName, allow);
    return allow;
}

void TiComponent::AfterChange(const String& propertyName)
{
    if (afterChangeHook_) afterChangeHook_(this, propertyName);
}

void TiComponent::GetOPCDataType(const String&, TVarType&) {}

bool TiComponent::OPCOutput(const String&, const TOPCVariant&) { return false; }

void TiComponent::SetBackgroundPicture(std::unique_ptr<TGraphic> picture)
{
    // Takes ownership. A null picture brings back the plain colour and border, as DrawBackground
    // tests for it.
    backgroundPicture_ = std::move(picture);
    BackGroundChange();
}

void TiComponent::Paint()
{
    // A metafile keeps the drawing calls themselves; a bitmap would turn them into one picture.
    if (Canvas()->Handle()->GetDeviceCaps(TECHNOLOGY) == DT_METAFILE)
        PaintDirect();
    else
        PaintBuffered();
}

void TiComponent::PaintDirect()
{
    // The lock and the cleared flag are undone on all three ways out: normal return, an Exception
    // that is swallowed, and anything else, which is rethrown. The after-paint hook is not called
    // on this path.
    Lock();
    const bool cached = cachedBackground_;
    // Set directly: the setter's background change would invalidate the control on screen.
    cachedBackground_ = false;
    try {
        PaintTo(*Canvas());
    } catch (const Exception&) {
        // What was drawn so far stays in the metafile.
    } catch (...) {
        cachedBackground_ = cached;
        Unlock();
        throw;
    }
    cachedBackground_ = cached;
    Unlock();
}

void TiComponent::PaintBuffered()
{
    Lock();
    try {
        // 32-bit: the surface the painter draws and blends on fastest.
        TBitmap buffer(Width(), Height(), pf32bit);
        TCanvas& c = *buffer.Canvas();
        c.Brush()->SetStyle(bsSolid);
        c.Pen()->SetStyle(psSolid);
        PaintTo(c);
        // The hook draws into the buffer before the copy, so its additions reach the screen
        // together with the rest. An Exception before Draw skips the copy, and the buffer is
        // discarded.
        if (afterPaintHook_) afterPaintHook_(this, c);
        Canvas()->Draw(0, 0, &buffer);
    } catch (const Exception&) {
        // What was drawn so far stays on screen.
    } catch (...) {
        Unlock();
        throw;
    }
    Unlock();
}

void TiComponent::DrawBackground(TCanvas& canvas, TColor colour)
{
    backgroundNeedsRedraw_ = false;
    if (backgroundPicture_ && backgroundPicture_->Width() > 0) {
        // The picture covers the whole control and the return skips DrawBorder, so the border
        // style has no effect while a picture of positive width is set.
        canvas.StretchDraw(TRect{0, 0, Width(), Height()}, backgroundPicture_.get());
        return;
    }
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(colour);
    canvas.FillRect(TRect{0, 0, Width(), Height()});
    DrawBorder(canvas);
}

void TiComponent::DrawBorder(TCanvas& canvas)
{
    const TRect r = ClientRect();
    if (borderStyle_ == ibsRaised)
        DrawBevelBorder(canvas, r, 1);
    else if (borderStyle_ == ibsLowered)
        DrawBevelBorder(canvas, r, 0);
}

void TiComponent::KeyDown(Word& key, TShiftState shift)
{
    try {
        // The inherited call comes first, so it may change key before iKeyDown sees it. An
        // Exception from it skips the hook; one from either call ends here.
        TCustomControl::KeyDown(key, shift);
        iKeyDown(key, shift);
    } catch (const Exception&) {
    }
}

void TiComponent::KeyUp(Word& key, TShiftState shift)
{
    try {
        TCustomControl::KeyUp(key, shift);
        iKeyUp(key, shift);
    } catch (const Exception&) {
    }
}

void TiComponent::KeyPress(char& key)
{
    try {
        TCustomControl::KeyPress(key);
        iKeyPress(key);
    } catch (const Exception&) {
    }
}

void TiComponent::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Mouse events take the other order: the hook runs before the inherited handling, and
    // exceptions pass on to the caller.
    iMouseDown(button, shift, x, y);
    TCustomControl::MouseDown(button, shift, x, y);
}

void TiComponent::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    iMouseUp(button, shift, x, y);
    TCustomControl::MouseUp(button, shift, x, y);
}

void TiComponent::MouseMove(TShiftState shift, int x, int y)
{
    iMouseMove(shift, x, y);
    TCustomControl::MouseMove(shift, x, y);
}

void TiComponent::DblClick()
{
    iDoubleClick();
    TCustomControl::DblClick();
}

bool TiComponent::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    return iMouseWheel(wheelDelta, shift, mousePos);
}

void TiComponent::DoEnter()
{
    focus_ = true;
    TCustomControl::DoEnter();
    // Calls Invalidate directly instead of going through scheduler_, so neither an open update nor
    // the frame-rate limit holds back the request.
    Invalidate();
}

void TiComponent::DoExit()
{
    focus_ = false;
    try {
        // Focus can leave while a button is held, so a left release at (0, 0) is simulated to let
        // the derived class end a drag. Its Exception is swallowed so that the inherited exit and
        // the repaint still happen.
        iMouseUp(mbLeft, TShiftState{}, 0, 0);
    } catch (const Exception&) {
    }
    TCustomControl::DoExit();
    Invalidate();
}

void TiComponent::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        message.Result = 1;  // the paint covers every pixel
        return;
    case WM_GETDLGCODE:
        TCustomControl::WndProc(message);
        message.Result |= 4;  // wants all keys
        return;
    case WM_SYSCOLORCHANGE:
        TCustomControl::WndProc(message);
        // System colours such as the default clBtnFace may now stand for other values, so the
        // background has to be redrawn.
        BackGroundChange();
        return;
    default: TCustomControl::WndProc(message);
    }
}

void TiComponent::SavePropertiesToFile(const String& fileName)
{
    try {
        // Name is left out under either setting; the position, size and other common properties
        // below are saved only when optionSaveAllProperties_ is on.
        std::vector<String> excluded{"Name"};
        if (!optionSaveAllProperties_)
            excluded.insert(excluded.end(), {"Left", "Top", "Width", "Height", "Align", "Cursor", "ShowHint", "Tag",
                                             "Visible", "Enabled", "Hint", "HelpContext"});
        TPropertyLines lines{"File Type = " + ClassName()};
        SavePropertiesToList(this, "", lines, excluded);
        WritePropertyLines(fileName, lines);
    } catch (const std::exception& e) {
        throw Exception(String("Error Saving Properties - ") + e.what());
    }
}

void TiComponent::LoadPropertiesFromFile(const String& fileName)
{
    try {
        // Read before BeginUpdate, so a file that cannot be read leaves no update open. From there
        // on, each path calls EndUpdate exactly once.
        TPropertyLines lines = ReadPropertyLines(fileName);
        BeginUpdate();
        try {
            LoadPropertiesFromList(this, "", lines);
        } catch (...) {
            EndUpdate();  // a failed load must not hold repaints back
            throw;
        }
        EndUpdate();
    } catch (const std::exception& e) {
        throw Exception(String("Error Loading Properties - ") + e.what());
    }
}
