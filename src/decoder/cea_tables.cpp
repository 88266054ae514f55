#include "decoder/cea.h"

namespace velmar::decoder {

// clang-format off
// Indexed by the audio format code of a short audio descriptor.
const std::array<const char*, 16> audio_format_names = {
    "Reserved",  // 0
    "Linear PCM",
    "AC-3",
    "MPEG1-Layer1/2",
    "MP3.MPEG1-Layer3",
    "MPEG2-Multichannel",
    "AAC",
    "DTS",
    "ATRAC",
    "One Bit Audio",
    "Dolby Digital+",  // 10
    "DTS-HD",
    "MAT-MLP",
    "DST",
    "WMA Pro",
    "Reserved",
};

// Indexed by the video identification code. The inner blanks line the columns
// up in a fixed-pitch text box.
const std::array<const char*, 60> vic_names = {
    "No VIC Available",  // 0
    " 640x480p  59/60  4:3",
    " 720x480p  59/60  4:3",
    " 720x480p  59/60 16:9",
    "1280x720p  59/60 16:9",
    "1920x1080i 59/60 16:9",
    "1440x480i  59/60  4:3",
    "1440x480i  59/60 16:9",
    "1440x240p  59/60  4:3",
    "1440x240p  59/60 16:9",
    "2880x480i  59/60  4:3",  // 10
    "2880x480i  59/60 16:9",
    "2880x240p  59/60  4:3",
    "2880x240p  59/60 16:9",
    "1440x480p  59/60  4:3",
    "1440x480p  59/60 16:9",
    "1920x1080p 59/60 16:9",
    " 720x576p  50     4:3",
    " 720x576p  50    16:9",
    "1280x720p  50    16:9",
    "1920x1080i 50    16:9",  // 20
    "1440x576i  50     4:3",
    "1440x576i  50    16:9",
    "1440x288p  50     4:3",
    "1440x288p  50    16:9",
    "2880x576i  50     4:3",
    "2880x576i  50    16:9",
    "2880x288p  50     4:3",
    "2880x288p  50    16:9",
    "1440x576p  50     4:3",
    "1440x576p  50    16:9",  // 30
    "1920x1080p 50    16:9",
    "1920x1080p 23/24 16:9",
    "1920x1080p 25    16:9",
    "1920x1080p 29/30 16:9",
    "2880x480p  59/60  4:3",
    "2880x480p  59/60 16:9",
    "2880x576p  50     4:3",
    "2880x576p  50    16:9",
    "1920x1080i 50    16:9",
    "1920x1080i 100   16:9",  // 40
    "1280x720p  100   16:9",
    " 720x576p  100    4:3",
    " 720x576p  100   16:9",
    "1440x576i  100    4:3",
    "1440x576i  100   16:9",
    "1920x1080i 119/120 16:9",
    "1280x720p  119/120 16:9",
    " 720x480p  119/120  4:3",
    " 720x480p  119/120 16:9",
    "1440x480i  119/120  4:3",  // 50
    "1440x480i  119/120 16:9",
    " 720x576p  200     4:3",
    " 720x576p  200    16:9",
    "1440x576i  200     4:3",
    "1440x576i  200    16:9",
    " 720x480p  239/240  4:3",
    " 720x480p  239/240 16:9",
    "1440x480i  239/240  4:3",
    "1440x480i  239/240 16:9",
};
// clang-format on

}  // namespace velmar::decoder
