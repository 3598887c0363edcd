/*
 * Passes a number between a field and a meter in both directions without letting it circle. A
 * field change reaches dataChanged, which refreshes the cached integer, real and flag and hands
 * the value to SetValue; a meter change goes from ValueChanged through PutValue and WriteToField
 * into the field. Two checks break the loop: PutValue drops a value equal to valueFloat_, and
 * writing_ silences dataChanged during the link's own write.
 */
#include "widgets/meters/DB180Meter.h"

#include <cmath>

#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/forms/Messages.h"
#include "widgets/meters/GaugeMath.h"
#include "widgets/meters/Register.h"

namespace {
int truncated(float x)
{
    if (std::isnan(x)) return 0;
    return static_cast<int>(std::clamp<double>(std::trunc(x), -2147483648.0, 2147483647.0));
}
}  // namespace

// ---- TVnFieldDataLink ----

TVnFieldDataLink::TVnFieldDataLink()
{
    SetOnDataChange(TNotifyEvent([this](TObject*) { dataChanged(); }));
}

void TVnFieldDataLink::DetermineKind()
{
    const TField* f = Field();
    if (!f) {
        kind_ = 3;
        return;
    }
    switch (f->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord: kind_ = 0; break;
    case ftFloat: kind_ = 1; break;
    case ftBoolean: kind_ = 2; break;
    default:
        // A field the meter cannot show unbinds itself instead of failing.
        kind_ = 3;
        // Clearing the name raises a data change that re-enters dataChanged; the inner call ends
        // at once because Field() is now null. The outer one therefore fetches the field again
        // after DetermineKind.
        SetFieldName("");
        break;
    }
}

void TVnFieldDataLink::dataChanged()
{
    if (writing_ || !DataSource() || !Field()) return;
    DetermineKind();
    const TField* f = Field();
    if (!f) return;
    switch (kind_) {
    case 0: {
        const int v = f->AsInteger();
        if (!AssignIfChanged(valueInt_, v)) return;
        valueFloat_ = static_cast<float>(v);
        valueBool_ = v == 1;
        break;
    }
    case 1: {
        const auto v = static_cast<float>(f->AsFloat());
        if (v == valueFloat_) return;
        setFromFloat(v);
        break;
    }
    case 2: {
        const bool v = f->AsBoolean();
        if (!AssignIfChanged(valueBool_, v)) return;
        valueInt_ = v ? 1 : 0;
        valueFloat_ = v ? 1.0f : 0.0f;
        break;
    }
    default: return;
    }
    if (onValueChange_) onValueChange_(Control());
}

void TVnFieldDataLink::setFromFloat(float x)
{
    valueFloat_ = x;
    valueInt_ = truncated(x);
    // Only 1 after truncation counts as true: 1.9 gives 1 and true, 2.5 gives 2 and false.
    valueBool_ = valueInt_ == 1;
}

bool TVnFieldDataLink::PutValue(float x)
{
    const TField* f = Field();
    if (!CanModify() || !f || f->IsIndexField() || x == valueFloat_) return false;
    try {
        Edit();
    } catch (const EDatabaseError&) {
        // The record cannot be edited: stop trying, keep the meter's value.
        SetReadOnly(true);
        return false;
    }
    // Must follow Edit(): entering edit mode makes the link reread the field, and with x already
    // cached the old field value would look new and push the meter back.
    setFromFloat(x);
    return WriteToField();
}

bool TVnFieldDataLink::WriteToField()
{
    TField* f = Field();
    if (!DataSet() || !f || !DataSource() || !Active() || f->IsIndexField()) return false;
    DetermineKind();
    bool result = false;
    writing_ = true;
    try {
        if (Edit()) {
            switch (kind_) {
            case 0:
                f->SetAsInteger(valueInt_);
                result = true;
                break;
            case 1:
                f->SetAsFloat(valueFloat_);
                result = true;
                break;
            case 2:
                f->SetAsBoolean(valueBool_);
                result = true;
                break;
            default: break;
            }
        }
        Modified();
        // Flushes the links but does not post, so the dataset stays in edit mode after the write.
        DataSet()->UpdateRecord();
    } catch (const EDatabaseError&) {
        // The field refuses writes: stop trying, keep the meter's value.
        SetReadOnly(true);
        result = false;
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    return result;
}

// ---- TVnDB180Meter ----

TV_PUBLISHED(TVnDB180Meter)
{
    Prop("DataSource", &TVnDB180Meter::DataSource, &TVnDB180Meter::SetDataSource);
    Prop("DataField", &TVnDB180Meter::DataField, &TVnDB180Meter::SetDataField);
    Prop("DataReadOnly", &TVnDB180Meter::DataReadOnly, &TVnDB180Meter::SetDataReadOnly).NoDefault();
}

TVnDB180Meter::TVnDB180Meter(TComponent* owner) : TVn180Meter(owner), link_(std::make_unique<TVnFieldDataLink>())
{
    link_->SetControl(this);
    link_->SetOnValueChange([this](TObject*) { SetValue(link_->ValueFloat()); });
    link_->SetValueFloat(Value());
    link_->SetReadOnly(true);
}

// Dropped while the meter is still whole; the null tests on link_ elsewhere cover calls that come
// later.
TVnDB180Meter::~TVnDB180Meter() { link_.reset(); }

void TVnDB180Meter::SetDataSource(TDataSource* v)
{
    if (!(link_->DataSourceFixed() && IsLoading())) link_->SetDataSource(v);
    if (v) v->FreeNotification(this);
}

void TVnDB180Meter::ValueChanged()
{
    inherited::ValueChanged();
    if (link_) link_->PutValue(Value());
}

void TVnDB180Meter::Notification(TComponent* component, TOperation operation)
{
    inherited::Notification(component, operation);
    if (operation == opRemove && link_ && component == link_->DataSource()) SetDataSource(nullptr);
}

void TVnDB180Meter::WndProc(TMessage& message)
{
    if (message.Msg == CM_GETDATALINK) {
        // Cast to the base pointer first, because the receiver turns the integer back into a
        // TFieldDataLink*.
        message.Result = reinterpret_cast<intptr>(static_cast<TFieldDataLink*>(link_.get()));
        return;
    }
    inherited::WndProc(message);
}

namespace {
const bool db180Registered = (RegisterMeterControls(), true);
}  // namespace
