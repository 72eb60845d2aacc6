/*
 * Supplies a juce::Image whose format says RGB while its pixels sit four bytes apart. create()
 * wraps a WidePixelData, and JUCE then reaches the memory through initialiseBitmapData() and draws
 * through createLowLevelContext(), both leading to the same buffer.
 */
#include "WideRgbImage.h"

#include <cstring>

namespace
{
class WidePixelData final : public juce::ImagePixelData
{
public:
    WidePixelData (int w, int h)
        : juce::ImagePixelData (juce::Image::RGB, w, h),
          lineStride (pixelStride * juce::jmax (1, w))
    {
        pixels.allocate ((size_t) lineStride * (size_t) juce::jmax (1, h), false);
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        sendDataChangeMessage();
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y,
                               juce::Image::BitmapData::ReadWriteMode mode) override
    {
        const auto offset = (size_t) (x * pixelStride) + (size_t) y * (size_t) lineStride;
        bitmap.data = pixels + offset;
        // The bytes from the first pixel asked for to the end of the buffer: a 10 × 4 image has a
        // stride of 40, so pixel (2, 1) has offset 48 and size 160 - 48 = 112.
        bitmap.size = (size_t) (height * lineStride) - offset;
        bitmap.pixelFormat = pixelFormat;
        bitmap.lineStride = lineStride;
        bitmap.pixelStride = pixelStride;

        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

    juce::ImagePixelData::Ptr clone() override
    {
        auto* copy = new WidePixelData (width, height);
        // Equal widths give equal strides, so the rows copy as one block.
        std::memcpy (copy->pixels, pixels, (size_t) lineStride * (size_t) height);
        return *copy;
    }

    std::unique_ptr<juce::ImageType> createType() const override
    {
        // An image made through this type is an ordinary software image, not another
        // WidePixelData; clone() is what keeps the layout.
        return std::make_unique<juce::SoftwareImageType>();
    }

private:
    static constexpr int pixelStride = 4;
    const int lineStride;
    juce::HeapBlock<juce::uint8> pixels;

    JUCE_LEAK_DETECTOR (WidePixelData)
};
} // namespace

juce::Image WideRgbImage::create (int width, int height)
{
    return juce::Image (*new WidePixelData (width, height));
}
