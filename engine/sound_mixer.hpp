#pragma once
// The desktop's sound: WAV clips converted once to the device's format and mixed on SDL's audio thread,
// up to sixteen at once. SDL's own audio is all it needs (no decoder libraries for formats the game never
// plays). The SDL backend opens it once SDL's audio subsystem is up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kl {

class SoundMixer {
public:
    SoundMixer() = default;
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // The default device, started; false with SDL's reason when there is none.
    bool open(std::string& problem);
    void close();
    bool is_open() const { return m_device != 0; }

    // A WAV file's samples in the device's format, or nullptr (and the reason) when it cannot be read.
    using Clip = std::shared_ptr<const std::vector<std::uint8_t>>;
    Clip load(const std::string& file, std::string& problem) const;

    void play(const Clip& clip);
    void stop_all();
    bool any_playing() const;

private:
    static constexpr std::size_t kVoices = 16;
    struct Voice {
        Clip clip;
        std::size_t position = 0;
    };
    static void fill(void* mixer, std::uint8_t* stream, int length);

    std::uint32_t m_device = 0;
    int m_frequency = 0;
    std::uint16_t m_format = 0;
    int m_channels = 0;
    std::uint8_t m_silence = 0;
    std::vector<Voice> m_voices; // under the device's lock
};

} // namespace kl
