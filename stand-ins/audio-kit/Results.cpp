// The kit's texts for its result codes, in our own words. Codes 0 to 95 each have one; the texts
// of codes this kit never answers still name what the code means to callers that test for it.
#include "stand-ins/audio-kit/AudioKit.h"

namespace
{
// The position in the list is the code: FMOD_ErrorString indexes it directly, and the number after
// each text is just a comment the compiler never checks. Adding or dropping a line in the middle
// would shift every later text to the wrong code. With the size fixed at 96, a surplus text fails
// to compile, but a missing one compiles quietly and leaves a null pointer in the last slot. A
// comma lost between two texts does the same, since neighboring string literals are joined into
// one.
const char* const kTexts[96] = {
    "No errors.",                                                             // 0
    "The resource is already locked.",                                        // 1
    "This call cannot be made on this object.",                               // 2
    "No CD drivers are available.",                                           // 3
    "The CD drive could not be set up.",                                      // 4
    "The CD device is not valid.",                                            // 5
    "The CD holds no audio tracks.",                                          // 6
    "No CD devices were found.",                                              // 7
    "There is no disc in the CD drive.",                                      // 8
    "The CD could not be read.",                                              // 9
    "No free channel could be found to play on.",                             // 10
    "The channel was taken by another sound.",                                // 11
    "A system component call failed.",                                        // 12
    "The DMA channel could not be set up.",                                   // 13
    "The DSP units cannot be connected that way.",                            // 14
    "The DSP unit's format is not supported.",                                // 15
    "The DSP unit was not found.",                                            // 16
    "The DSP unit is running and cannot be changed now.",                     // 17
    "The DSP unit has too many connections.",                                 // 18
    "The file's contents are broken or inconsistent.",                        // 19
    "The file could not be moved to the requested position.",                 // 20
    "The media was removed while it was read.",                               // 21
    "The end of the file was reached before all data was read.",              // 22
    "The file was not found.",                                                // 23
    "The file was not wanted.",                                               // 24
    "The data is in a format this kit does not support.",                     // 25
    "The HTTP transfer failed.",                                              // 26
    "The HTTP server refused access.",                                        // 27
    "The HTTP proxy asks for authentication.",                                // 28
    "The HTTP server answered with an error.",                                // 29
    "The HTTP transfer timed out.",                                           // 30
    "The output was not set up correctly for this call.",                     // 31
    "The system is already initialized; this must come before init.",         // 32
    "An internal error happened in the kit.",                                 // 33
    "The address is not valid.",                                              // 34
    "A value is not a valid floating-point number.",                          // 35
    "The handle is not valid: the channel ended or the object was released.", // 36
    "A parameter is not valid for this call.",                                // 37
    "The position is outside the sound.",                                     // 38
    "The speaker mode is not valid here.",                                    // 39
    "The sync point is not valid.",                                           // 40
    "The vector is not valid.",                                               // 41
    "Too many sounds would be audible at once.",                              // 42
    "Not enough memory.",                                                     // 43
    "The memory cannot be used directly.",                                    // 44
    "Not enough sound memory.",                                               // 45
    "This call needs a 2D sound.",                                            // 46
    "This call needs a 3D sound.",                                            // 47
    "This call needs hardware mixing.",                                       // 48
    "This call needs software mixing.",                                       // 49
    "The network connection failed.",                                         // 50
    "A network socket error happened.",                                       // 51
    "The address is not a valid URL.",                                        // 52
    "The network operation would block.",                                     // 53
    "The data is not ready yet; try again later.",                            // 54
    "The output device is already in use.",                                   // 55
    "The output buffer could not be made.",                                   // 56
    "A call to the output driver failed.",                                    // 57
    "The output drivers could not be listed.",                                // 58
    "The output does not support the requested format.",                      // 59
    "The output could not be started.",                                       // 60
    "The output has no hardware mixing.",                                     // 61
    "The output has no software mixing.",                                     // 62
    "The pan value is not valid.",                                            // 63
    "A plug-in failed.",                                                      // 64
    "A plug-in has too many instances.",                                      // 65
    "A plug-in is missing.",                                                  // 66
    "A plug-in's resource is missing.",                                       // 67
    "The sound is preloaded and cannot be changed.",                          // 68
    "The programmer sound is not set.",                                       // 69
    "Recording failed.",                                                      // 70
    "The reverb instance is not valid.",                                      // 71
    "The sub-sound is already in use.",                                       // 72
    "The sub-sound cannot be moved.",                                         // 73
    "The sub-sound's mode does not fit its parent.",                          // 74
    "The sound has no sub-sounds.",                                           // 75
    "The tag was not found.",                                                 // 76
    "Too many channels were asked for.",                                      // 77
    "This call is not implemented.",                                          // 78
    "The system is not initialized.",                                         // 79
    "This call is not supported here.",                                       // 80
    "The system needs update() to be called.",                                // 81
    "The versions do not match.",                                             // 82
    "The event failed.",                                                      // 83
    "The event holds information only.",                                      // 84
    "An internal event error happened.",                                      // 85
    "The event has too many streams.",                                        // 86
    "The event data does not match.",                                         // 87
    "Two events share a name.",                                               // 88
    "The event was not found.",                                               // 89
    "The event needs a simple event.",                                        // 90
    "Two events share an id.",                                                // 91
    "The event data is already loaded.",                                      // 92
    "The music system is not initialized.",                                   // 93
    "The music cue was not found.",                                           // 94
    "The music callback is missing.",                                         // 95
};
} // namespace

// Turns a result code into a text by a plain table lookup, with a fixed fallback for codes outside
// the table. It never returns null, as each of the 96 slots holds a text. The returned string is a
// literal that lives as long as the program, so callers may keep the pointer and must not free or
// change it. Nothing is allocated or written, so it can be called from several threads at once and
// also while reporting that memory has run out.
const char* FMOD_ErrorString(FMOD_RESULT result)
{
    // The comparison is done on a signed int so that a negative value cast to the result type is
    // seen as negative and caught by the lower bound.
    const int code = int(result);
    // Both bounds are tested before the table is touched. Code 43 gives "Not enough memory." and
    // 95 gives the last entry, while 96 and -1 both give "Unknown error." The 96 here repeats the
    // table's size, so the two must change together: raising only this one would read past the
    // table, and raising only the table's would leave its new texts unreachable.
    return code >= 0 && code < 96 ? kTexts[code] : "Unknown error.";
}
