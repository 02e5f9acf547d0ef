/*
 * Keeps one process-wide factory, made on first use, and creates views through it, or null when
 * none is set.
 */
#include "platform/WebView.h"

namespace platform {

namespace {
WebView::Factory& factory() {
    static WebView::Factory f;
    return f;
}
}  // namespace

void WebView::SetFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<WebView> WebView::Create() {
    if (!factory()) return nullptr;
    return factory()();
}

}  // namespace platform
