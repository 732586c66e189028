#include "render/SweepPool.h"

#include <QGuiApplication>
#include <QPalette>

#include <utility>

namespace tolvane {

namespace {

// The application's palette is made on first use: once, before the threads
// read it.
int paletteMadeFor(int threads) {
    if (threads > 1) (void)QGuiApplication::palette();
    return threads;
}

} // namespace

SweepPool::SweepPool(int count, int threads, int ahead, Make draw)
    : OrderedPool(count, paletteMadeFor(threads), ahead, std::move(draw)) {}

} // namespace tolvane
