/*
 * Small helpers the tool pages share for filling controls. The tab helpers take any child control
 * as the mark of a tab already filled, so a second call makes nothing even for another pen or
 * brush, while a null one leaves the tab free for a later call.
 */
#include "chart/editor/pages/tools/ToolPageRoutines.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/PenDialog.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/Strings.h"

bool EmbedPenTabOnce(TTabSheet& tab, TPen* pen)
{
    if (tab.ControlCount() > 0 || !pen) return false;
    EmbedPenEditor(pen, tab);
    return true;
}

bool EmbedBrushTabOnce(TTabSheet& tab, TZebBrush* brush)
{
    if (tab.ControlCount() > 0 || !brush) return false;
    EmbedBrushEditor(brush, tab);
    return true;
}

void LoadCursorSelector(TComboBox& combo, TCursor current) { FillCursorCombo(combo, current); }

TCursor SelectedCursor(const TComboBox& combo, TCursor current)
{
    // With no entry selected, the text is not looked up at all.
    return combo.ItemIndex() < 0 ? current : NameToCursor(current, combo.Text());
}

void SetupTransparencyBar(TTrackBar& bar, TLabel& label, int position)
{
    bar.SetMin(0);
    bar.SetMax(100);
    bar.SetFrequency(5);
    bar.SetPosition(position);
    label.SetCaption(IntToStr(position));
}
