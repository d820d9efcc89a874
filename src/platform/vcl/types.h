#pragma once

// Positions and sizes in pixels at 96 dots per inch.
struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Left, top, width and height, as SetBounds takes them.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const noexcept { return Left + Width; }
    int Bottom() const noexcept { return Top + Height; }
    friend bool operator==(const TBounds&, const TBounds&) = default;
};
