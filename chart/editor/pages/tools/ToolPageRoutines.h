#pragma once
// What every tool page does the same way: attribute tabs filled on first showing, cursor selectors
// that keep the current cursor for a name they do not know, and transparency bars.
#include "platform/forms/Control.h"

class TComboBox;
class TLabel;
class TPen;
class TTabSheet;
class TTrackBar;
class TZebBrush;

// A pen or brush editor into tab when the tab holds no control yet; true when one was made.
bool EmbedPenTabOnce(TTabSheet& tab, TPen* pen);
bool EmbedBrushTabOnce(TTabSheet& tab, TZebBrush* brush);
// The cursor names with current selected.
void LoadCursorSelector(TComboBox& combo, TCursor current);
// The cursor the selector names; current when it names none.
TCursor SelectedCursor(const TComboBox& combo, TCursor current);
// A transparency bar: 0 to 100 in steps of 5, its position written into label.
void SetupTransparencyBar(TTrackBar& bar, TLabel& label, int position);
