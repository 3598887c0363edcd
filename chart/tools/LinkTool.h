#pragma once
// An annotation that behaves like a hyperlink: link-like text, a hint of its own while the mouse is
// over it, and a left click that hands its address to the desktop.
#include "chart/tools/AnnotationTool.h"

class TWinControl;

class TLinkTool : public TAnnotationTool {
    TV_CLASS(TLinkTool, TAnnotationTool)
public:
    explicit TLinkTool(TComponent* owner);
    ~TLinkTool() override;
    void Assign(TPersistent* source) override;
    void SetActive(bool value) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    void HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y) override;

    // ---- published ----
    const String& URL() const { return url_; }
    void SetURL(const String& value);
    const String& Hint() const { return hint_; }
    void SetHint(const String& value) { hint_ = value; }

    // What a click opens now; empty for nothing.
    String Address() const;

private:
    void restoreHint();

    String url_, hint_;
    // The chart's own hint while the link's is shown.
    String savedHint_;
    bool hintShown_ = false;
};

// The address of a link: the trimmed URL, else the trimmed text when it starts as a web address
// ("www.", "http://", "https://", any case); empty when neither.
String LinkAddress(const String& url, const String& text);
// Hands the address to the desktop ("www." gets "http://" in front). Only web, ftp and mail
// addresses and existing documents that are neither programs nor desktop launchers are handed
// on: the rest, and an address the desktop cannot open, raise an exception naming it.
void OpenLinkAddress(TWinControl* window, const String& address);
