/*
 * Decodes the primary image of a HEIF file to RGBA with libheif and lends the pixels to a
 * callback. Every failure returns without calling the receiver, which is how a caller learns of
 * it.
 */
#include "Platform/Pictures/HeifEngine.h"

#include <libheif/heif.h>

#include <memory>

namespace {

void decode(const std::string& path, std::int64_t maxPixels, const HeifEngine::Receiver& receiver) {
    // The smart pointers serve as owners for C objects, and release the image, the handle and the
    // context in that order on every return.
    const std::shared_ptr<heif_context> context(heif_context_alloc(), heif_context_free);
    heif_image_handle* handle = nullptr;
    if (heif_context_read_from_file(context.get(), path.c_str(), nullptr).code != heif_error_Ok ||
        heif_context_get_primary_image_handle(context.get(), &handle).code != heif_error_Ok)
        return;
    const std::shared_ptr<heif_image_handle> handleOwner(handle, heif_image_handle_release);
    // Checked before decoding, so an oversized picture never costs its pixel memory. The product
    // is taken in 64 bits so that it cannot overflow.
    if (std::int64_t{heif_image_handle_get_width(handle)} * heif_image_handle_get_height(handle) > maxPixels)
        return;
    heif_image* image = nullptr;
    if (heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code !=
        heif_error_Ok)
        return;
    const std::shared_ptr<heif_image> imageOwner(image, heif_image_release);
    int stride = 0;
    // The pixels belong to the image and are valid only during the receiver's call. Rows may be
    // padded, so the stride goes along with the width.
    if (const auto* pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride)) {
        receiver(pixels, heif_image_get_width(image, heif_channel_interleaved),
                 heif_image_get_height(image, heif_channel_interleaved), stride);
    }
}

} // namespace

extern "C" const void* velmoraEngine() {
    // Static, because the caller keeps the pointer after this returns.
    static constexpr HeifEngine engine{decode};
    return &engine;
}
