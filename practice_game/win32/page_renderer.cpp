/*
 * Runs a worker thread that renders the pages the window asks for and hands back the newest as DIB
 * pixels. Request and Latest each trade with the worker through one slot guarded by the same
 * mutex. The worker posts the window's done message after each render.
 */
#include "practice_game/win32/page_renderer.h"

#include <utility>

#include "practice_game/render_page.h"

namespace gw::practice {

namespace {

// Packs each colour as 0x00RRGGBB, the layout of a 32-bit BI_RGB DIB.
std::vector<DWORD> DibPixels(const PageImage& image) {
  std::vector<DWORD> bits;
  bits.reserve(image.Pixels().size());
  for (const Colour c : image.Pixels()) {
    bits.push_back(static_cast<DWORD>(BlueOf(c) | (GreenOf(c) << 8) | (RedOf(c) << 16)));
  }
  return bits;
}

}  // namespace

PageRenderer::PageRenderer(HWND window, UINT done) : window_(window), done_(done), worker_([this] { Run(); }) {}

PageRenderer::~PageRenderer() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void PageRenderer::Request(const PageState& page) {
  {
    const std::lock_guard lock(mutex_);
    waiting_ = page;
  }
  wake_.notify_one();
}

std::vector<DWORD> PageRenderer::Latest() {
  const std::lock_guard lock(mutex_);
  return latest_;
}

void PageRenderer::Run() {
  PageImage image;  // drawn over for each page
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || waiting_; });
    if (ending_) return;
    const PageState page = std::move(*waiting_);
    waiting_.reset();
    // Unlocked while rendering, so Request can replace the waiting page and Latest can be read in
    // the meantime.
    lock.unlock();
    RenderPage(page, image);
    std::vector<DWORD> bits = DibPixels(image);
    lock.lock();
    latest_ = std::move(bits);
    PostMessageA(window_, done_, 0, 0);
  }
}

}  // namespace gw::practice
