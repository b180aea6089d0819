// The image record a control draws from: the decoded strip, its whole width and height, the
// frame count and the frame direction. Copies are shallow: the pixels belong to the graphics
// context's image cache and live as long as the context.
#pragma once

struct DecodedImage;

struct IBitmap {
    const DecodedImage* image = nullptr; // nullptr when the image could not be loaded
    int W = 0; // width of the whole strip
    int H = 0; // height of the whole strip
    int N = 1; // frame count
    bool framesHorizontal = false; // frames side by side instead of stacked

    // An empty record draws nothing.
    bool Empty() const { return image == nullptr || W <= 0 || H <= 0; }
    int FrameW() const { return framesHorizontal && N > 0 ? W / N : W; }
    int FrameH() const { return !framesHorizontal && N > 0 ? H / N : H; }
};
