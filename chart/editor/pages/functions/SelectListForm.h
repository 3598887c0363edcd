#pragma once
// Two lists, the available items and the selected ones, with buttons moving items between them
// and ordering the selected list; a change callback runs after every change.
#include "chart/editor/pages/functions/SelectListForm.form.h"
#include "platform/forms/Forms.h"


class TSelectListForm : public TForm, public TSelectListFormControls {
    TV_CLASS(TSelectListForm, TForm)
public:
    explicit TSelectListForm(TComponent* owner);

    // Called after every change of the lists.
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
    void UpdateButtons();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FromListDblClick(TObject* Sender);
    void ToListDblClick(TObject* Sender);
    void FromListClick(TObject* Sender);
    void ToListClick(TObject* Sender);
    void BRightOneClick(TObject* Sender);
    void BRightAllClick(TObject* Sender);
    void BLeftOneClick(TObject* Sender);
    void BLeftAllClick(TObject* Sender);
    void BMoveUPClick(TObject* Sender);
    void BMoveDownClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    void changed();
    void moveSelected(int step);

    TNotifyEvent onChange_;
};
