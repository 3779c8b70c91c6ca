/*
 * Both functions share one future; get() leaves it invalid, so a later EmbeddedData decodes on the
 * calling thread unless decoding was started aside again.
 */
#include "gui/window/dataaside.h"

#include "data/dataset.h"

#include <future>

namespace {

std::future<TDecodedData>& Decoding() {
    static std::future<TDecodedData> decoding;
    return decoding;
}

TDecodedData Decode() {
    return DecodeData(MemoA(), MemoB());
}

} // namespace

void DecodeEmbeddedAside() {
    if (!Decoding().valid())
        Decoding() = std::async(std::launch::async, Decode);
}

TDecodedData EmbeddedData() {
    return Decoding().valid() ? Decoding().get() : Decode();
}
