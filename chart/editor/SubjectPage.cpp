/*
 * Ties a page to one subject through a bindings object the page owns: when the subject is freed or
 * the host lets the part go, the Tag is cleared and SubjectFreed runs, unless the page itself is
 * being destroyed.
 */
#include "chart/editor/SubjectPage.h"

#include "platform/classes/Published.h"

TV_PUBLISHED(TSubjectPage) {}

TSubjectPage::TSubjectPage(TComponent* owner) : TForm(owner)
{
    bindings_ = new TPropertyBindings(this);
    bindings_->OnSubjectFreed = [this] {
        if (IsDestroying()) return;
        SetTag(0);
        LetGoPartEditors(*this);
        SubjectFreed();
    };
}

void TSubjectPage::LetGoPart()
{
    SetTag(0);
    if (bindings_) bindings_->LetGo();
    if (!IsDestroying()) SubjectFreed();
}

void TSubjectPage::ReadSubject(TObject* subject, const std::function<void()>& first, TComponent* holder)
{
    if (bindings_) bindings_->Read(subject, first, holder);
}

void TSubjectPage::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    // The bindings can be removed before the page is gone; once this is null, Subject returns null
    // and Reading returns true.
    if (operation == opRemove && component == bindings_) bindings_ = nullptr;
}
