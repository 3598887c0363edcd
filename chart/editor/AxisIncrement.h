#pragma once
// The two small dialogs of the axis page: the desired increment of an axis (a number, or for
// date-time axes one of the standard date-time steps or a custom "days hh:nn:ss" text), and one
// limit of an axis (a number, or a date and a time). Nothing reaches the axis before OK.
#include "chart/editor/AxisIncrement.form.h"
#include "chart/editor/AxisMaxMin.form.h"
#include "platform/forms/Forms.h"

class TChartAxis;

class TAxisIncrement : public TForm, public TAxisIncrementControls {
    TV_CLASS(TAxisIncrement, TForm)
public:
    explicit TAxisIncrement(TComponent* owner);

    // Set before showing, read after OK.
    bool IsDateTime = false;
    bool IsExact = false;
    double Increment = 0;
    // Index into DateTimeStepTable; DateTimeStepCount when none.
    int Step = 0;

    void FormShow(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);
    void CBExactClick(TObject* Sender);
    void CBStepsChange(TObject* Sender);
    void BOkClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    void setStandardMode(bool standard);
    void fillCustomText();
    // The increment the controls describe; raises on bad input.
    double readIncrement() const;

    bool setting_ = false;  // the dialog sets its own controls
};

class TAxisMaxMin : public TForm, public TAxisMaxMinControls {
    TV_CLASS(TAxisMaxMin, TForm)
public:
    explicit TAxisMaxMin(TComponent* owner);

    // Set before showing, read after OK.
    bool IsDateTime = false;
    double MaxMin = 0;

    void FormShow(TObject* Sender);
    void BitBtn1Click(TObject* Sender);


protected:
    void Loaded() override;
};

// Edits the increment and exact flag of axis; true when OK set them. The axis may still refuse a
// negative increment (its exception goes on to the caller).
bool EditAxisIncrement(TComponent* owner, TChartAxis& axis);
// The increment as the axis page shows it: a step's name, "days hh:nn:ss" or a formatted number.
String AxisIncrementText(bool dateTime, bool exact, const String& numberFormat, double value);
// The message box of refused input: "Incorrect value. Reason: " and reason.
void ShowIncorrectValue(const String& reason);
