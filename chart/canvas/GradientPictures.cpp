/*
 * Paints a gradient fill by copying a kept picture of the same fill, or shades one and keeps it
 * first. A use clock stamps the entry each fill draws from, and the entry with the oldest stamp
 * makes room for a new one.
 */
#include "chart/canvas/GradientPictures.h"

#include <algorithm>

#include "platform/graphics/GdiPlus.h"

bool KeepGradientPictures = true;

TGradientPictures::TGradientPictures() = default;
TGradientPictures::~TGradientPictures() = default;

void TGradientPictures::Clear() { entries_.clear(); }

void TGradientPictures::Fill(TGPGraphics& target, const TGPBrush& brush, const TGradientFillKey& key)
{
    ++clock_;
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const TEntry& e) { return e.Key == key; });
    if (found == entries_.end()) {
        // Shaded at the same place of a surface set up like the target's, so every pixel comes
        // out of the same arithmetic as a fill on the target would.
        auto picture = std::make_unique<TGPBitmap>(key.X + key.Width, key.Y + key.Height, PixelFormat32bppRGB);
        {
            TGPGraphics shade(*picture);
            shade.SetSmoothingMode(static_cast<TGPSmoothingMode>(key.Smoothing));
            shade.SetPixelOffsetMode(static_cast<TGPPixelOffsetMode>(key.PixelOffset));
            // When shading fails, the target is filled directly and nothing is kept, so the next
            // fill with this key tries again.
            if (shade.FillRectangleI(brush, key.X, key.Y, key.Width, key.Height) != Ok) {
                target.FillRectangleI(brush, key.X, key.Y, key.Width, key.Height);
                return;
            }
        }
        // Room is made before the new entry goes in, so the list never exceeds MaxPictures.
        if (static_cast<int>(entries_.size()) >= MaxPictures)
            entries_.erase(std::min_element(entries_.begin(), entries_.end(),
                                            [](const TEntry& a, const TEntry& b) { return a.Used < b.Used; }));
        // Adding may move the entries, so the iterator is taken again afterwards; the 0 is
        // replaced by the clock just below.
        entries_.push_back({key, std::move(picture), 0});
        found = entries_.end() - 1;
    }
    found->Used = clock_;
    target.DrawImageRectRectI(*found->Picture, key.X, key.Y, key.Width, key.Height, key.X, key.Y, key.Width,
                              key.Height);
}
