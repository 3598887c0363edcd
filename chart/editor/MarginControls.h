#pragma once
// Four margin controls - left, top, right, bottom - handled as one group: filled together without
// writing, each user change reported with its side, a refused value put back, and the rule that a
// percent margin and its opposite stay below a hundred. The form that owns the controls owns the
// group; a form frees its controls before its members, so the group outlives their events.
#include <array>
#include <functional>

class TLabel;
class TTrackBar;
class TUpDown;

class TMarginControls {
public:
    // Sides in this order everywhere: 0 left, 1 top, 2 right, 3 bottom.
    using TValues = std::array<int, 4>;

    // Up-downs whose associated edits the user types into or steps.
    explicit TMarginControls(const std::array<TUpDown*, 4>& upDowns);
    // Track bars, each with a label that shows its position.
    TMarginControls(const std::array<TTrackBar*, 4>& bars, const std::array<TLabel*, 4>& labels);
    TMarginControls(const TMarginControls&) = delete;
    TMarginControls& operator=(const TMarginControls&) = delete;

    // Shows values; reports nothing.
    void Show(const TValues& values);
    // Puts side's control back to value after a refused change; reports nothing.
    void PutBack(int side, int value);
    // The range of every up-down; a position it clamps is not reported.
    void SetRange(int min, int max);
    int Position(int side) const;

    // The user set side to value.
    std::function<void(int side, int value)> OnChange;

    static int Opposite(int side) { return (side + 2) % 4; }
    // False when value at side and the opposite margin reach a hundred percent together.
    static bool FitsPercent(const TValues& margins, int side, int value)
    {
        return value + margins[Opposite(side)] < 100;
    }

private:
    void changed(int side);
    void setPosition(int side, int value);

    std::array<TUpDown*, 4> upDowns_{};
    std::array<TTrackBar*, 4> bars_{};
    std::array<TLabel*, 4> labels_{};
    bool filling_ = false;
};
