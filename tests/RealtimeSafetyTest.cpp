// Replaces the global allocation functions and interposes pthread_mutex_lock for this test
// binary, so that a test can count what the audio thread allocates or locks.
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <cstdlib>
#include <new>

namespace
{
// While a Watch lives on a thread, the replaced operators and the lock wrapper bump that thread's
// counters, then hand the work to malloc, posix_memalign or the real lock function. The state is
// thread-local, so what other threads do leaves a count alone. The first test expects zero from
// processBlock across sixteen setups and four block sizes. The second provokes both events on
// purpose, since a zero means little unless the counters can move.
thread_local bool watching = false;
thread_local int allocations = 0;
thread_local int locks = 0;

void* allocate (std::size_t size)
{
    if (watching)
        ++allocations;
    // malloc (0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    // Aborting instead of throwing also means the nothrow forms, which share this function, never
    // return null.
    std::abort();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (watching)
        ++allocations;
    // posix_memalign rejects alignments below the size of a pointer, so with 8-byte pointers a
    // request for 4 becomes 8.
    const auto align = std::max (sizeof (void*), static_cast<std::size_t> (alignment));
    void* p = nullptr;
    if (posix_memalign (&p, align, size == 0 ? align : size) != 0)
        std::abort();
    return p;
}

/** Counts allocations and mutex locks made on this thread while it lives. */
struct Watch
{
    // Starting a Watch clears both counters, so a nested one would wipe the outer count. The
    // values stay readable after it ends.
    Watch() { allocations = locks = 0; watching = true; }
    ~Watch() { watching = false; }
};

using LockFunction = int (*) (pthread_mutex_t*);
std::atomic<LockFunction> realLock { nullptr };
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
// Plain and aligned blocks alike go back through free, which accepts memory from both malloc and
// posix_memalign.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    if (watching)
        ++locks;

    auto real = realLock.load();
    if (real == nullptr)
    {
        // RTLD_NEXT finds the definition after this one; calling by name would recurse. Threads
        // that get here together look up and store the same address.
        real = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
        realLock.store (real);
    }
    return real (mutex);
}

TEST (RealtimeSafety, ProcessBlockNeitherAllocatesNorLocks)
{
    using testing_helpers::setParam;

    struct Setup
    {
        bool analog, sync, transportPlaying, mono;
    };

    testing_helpers::TestPlayHead playHead;

    for (int variant = 0; variant < 16; ++variant)
    {
        // Each bit of variant is one switch: 5 is binary 0101, so analog and transportPlaying are
        // on, sync and mono off.
        const Setup setup { (variant & 1) != 0, (variant & 2) != 0, (variant & 4) != 0, (variant & 8) != 0 };

        TessalineAudioProcessor processor;
        if (setup.mono)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (juce::AudioChannelSet::mono());
            layout.outputBuses.add (juce::AudioChannelSet::stereo());
            ASSERT_TRUE (processor.setBusesLayout (layout));
        }

        setParam (processor, "analog", setup.analog ? 1.0f : 0.0f);
        setParam (processor, "sync", setup.sync ? 1.0f : 0.0f);
        setParam (processor, "mod1Depth", 0.5f);
        setParam (processor, "mod2Shape", 4.0f);
        setParam (processor, "mod2Depth", 1.0f);
        setParam (processor, "mod3Rate", 10.0f);
        setParam (processor, "mod3Depth", 1.0f);
        playHead.playing = setup.transportPlaying;
        processor.setPlayHead (&playHead);
        // Prepared for the largest block size used below, and before any Watch, so allocations
        // made here aren't counted.
        processor.prepareToPlay (48000.0, 4096);

        juce::AudioBuffer<float> buffer (2, 4096);
        juce::MidiBuffer midi;

        for (int blockSize : { 1, 32, 70, 4096 })
        {
            // The last argument keeps the existing storage when the size shrinks or grows back
            // within 4096 samples.
            buffer.setSize (2, blockSize, false, false, true);
            testing_helpers::fillSine (buffer, 440.0, 48000.0, 0.5f);

            // Parameter changes between blocks exercise the Q, width and ramp updates too.
            setParam (processor, "resonance", blockSize == 70 ? 12.0f : 3.0f);
            setParam (processor, "width", blockSize == 70 ? 0.2f : 1.0f);
            setParam (processor, "outGain", blockSize == 70 ? -6.0f : 0.0f);

            int blockAllocations = 0, blockLocks = 0;
            for (int repeat = 0; repeat < 8; ++repeat)
            {
                // Each repeat clears the counters, hence the running totals. The Watch ends before
                // the expectations, whose failure messages may allocate.
                Watch watch;
                processor.processBlock (buffer, midi);
                blockAllocations += allocations;
                blockLocks += locks;
            }

            EXPECT_EQ (blockAllocations, 0) << "block " << blockSize << ", variant " << variant;
            EXPECT_EQ (blockLocks, 0) << "block " << blockSize << ", variant " << variant;
        }
    }
}

TEST (RealtimeSafety, TheWatchSeesAllocationsAndLocks)
{
    std::mutex mutex;
    Watch watch;
    auto vector = std::make_unique<std::vector<int>> (100);
    { std::lock_guard<std::mutex> lock (mutex); }
    // Lower bounds only, as the Watch is still counting while these checks run.
    EXPECT_GE (allocations, 1);
    EXPECT_GE (locks, 1);
}
