#pragma once
// A sweep's values drawn by threads and taken in value order, so that the
// output, the files and a GIF's frames come as with one job. The threads
// live for the whole sweep (each keeps its fonts) and run at most `ahead`
// values beyond the one taken, so that only those pictures are held.
#include <QImage>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tolvane {

// One value of a sweep, run on its own: what it printed, its status and its
// picture.
struct SweepRun {
    int status = 0;
    QString out, err;
    QImage picture;
    QRgb background = 0xff000000;
};

class SweepPool {
  public:
    using Draw = std::function<SweepRun(int value)>;

    // `threads` of 1 draws each value when it is taken, on the caller's thread.
    SweepPool(int count, int threads, int ahead, Draw draw);
    // Stops the threads after the values they are drawing.
    ~SweepPool();
    SweepPool(const SweepPool&) = delete;
    SweepPool& operator=(const SweepPool&) = delete;

    // Value `i`'s run, once drawn; values are taken in order from 0.
    SweepRun take(int i);

  private:
    void work();

    const int count_, ahead_;
    const Draw draw_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::optional<SweepRun>> done_;
    int nextValue_ = 0, taken_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace tolvane
