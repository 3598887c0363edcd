// Registration of the layer's standard classes by name, for component streams. Each group's
// function is declared beside its classes (Controls.h, Forms.h, StdCtrls.h, ExtCtrls.h, ComCtrls.h).
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtDialogs.h"
#include "platform/forms/Menus.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/Grids.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/PrintDialogs.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/DateTimePicker.h"
#include "platform/forms/TreeView.h"

// Puts the component classes into the class registry, in groups that can also be registered one at
// a time. RegisterStandardClasses runs all the groups once per process. The form group brings in
// the base controls and the standard controls bring in the forms, so either can be called alone.
void RegisterControlClasses()
{
    RegisterClasses({&TControl::StaticClass(), &TWinControl::StaticClass(), &TGraphicControl::StaticClass(),
                     &TCustomControl::StaticClass()});
}

void RegisterFormClasses()
{
    RegisterControlClasses();
    RegisterClasses({&TCustomForm::StaticClass(), &TForm::StaticClass()});
}

void RegisterStdControls()
{
    // RegisterStandardClasses has already run this by the time it gets here, so the form and base
    // classes are registered twice on that path; the registry has to accept a class it already
    // holds.
    RegisterFormClasses();
    RegisterClasses({&TLabel::StaticClass(), &TButton::StaticClass(), &TEdit::StaticClass(), &TMemo::StaticClass(),
                     &TComboBox::StaticClass(), &TCheckBox::StaticClass(), &TRadioButton::StaticClass(),
                     &TGroupBox::StaticClass(), &TScrollBar::StaticClass()});
}

void RegisterExtControls()
{
    // Unlike the standard controls, this group does not bring in the form and base classes; a
    // caller that needs them registers them as well.
    RegisterClasses({&TTimer::StaticClass(), &TPanel::StaticClass(), &TShape::StaticClass(), &TImage::StaticClass(),
                     &TBevel::StaticClass(), &TXPManifest::StaticClass()});
}

void RegisterComControls()
{
    RegisterClasses({&TStatusBar::StaticClass(), &TUpDown::StaticClass(), &TTrackBar::StaticClass()});
}

void RegisterStandardClasses()
{
    static bool done = false;
    if (done) return;
    // Set before the work, so a call made from within one of the groups returns at once. It also
    // means that a run ended by an exception is not repeated by a later call.
    done = true;
    RegisterFormClasses();
    RegisterStdControls();
    RegisterExtControls();
    RegisterComControls();
    // From here on each function registers the classes of its own unit, as RegisterRadioGroups
    // does for TRadioGroup. A new unit needs its call in this list, or programs that rely on this
    // function alone will not find its classes by name.
    RegisterPageControls();
    RegisterListBoxes();
    RegisterRadioGroups();
    RegisterSplitters();
    RegisterFileDialogs();
    RegisterSpeedButtons();
    RegisterCheckListBoxes();
    RegisterMenus();
    RegisterExtDialogs();
    RegisterPaintBoxes();
    RegisterGrids();
    RegisterTabControls();
    RegisterBitButtons();
    RegisterPrintDialogs();
    RegisterDateTimePicker();
    RegisterTreeViews();
}
