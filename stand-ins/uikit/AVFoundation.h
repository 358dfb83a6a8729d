#pragma once
// AVFoundation's playback and reading, headless, over the stand-in's media files
// (MediaAssets.h) and the shell's clock: URL assets that load their values asynchronously, player
// items and players with key-value observation of "status" and "currentItem", an end-of-item
// notification, asset readers whose track outputs hand out BGRA sample buffers of the file's frames
// at their presentation times, audio mixes, the shared audio session and the player layer.
// Streams (non-file URLs) play only when the scenario registered their media. A route change
// (AVAudioSessionRouteChangeNotification) pauses every playing player, as the platform does.
// Main thread, except the completion of an asset's loading, which runs on a global queue.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stand-ins/uikit/CoreVideo.h"
#include "stand-ins/uikit/MediaAssets.h"
#include "stand-ins/uikit/UIKit.h"

extern const char* const AVMediaTypeVideo;
extern const char* const AVMediaTypeAudio;
extern const char* const AVPlayerItemDidPlayToEndTimeNotification;
// Change dictionary keys of an observation.
extern const char* const NSKeyValueChangeNewKey;

enum NSKeyValueObservingOptions : unsigned
{
    NSKeyValueObservingOptionNew = 1,
    NSKeyValueObservingOptionInitial = 4,
};

// An object that hears of observed changes.
class NSKeyValueObserver
{
public:
    virtual ~NSKeyValueObserver() = default;
    virtual void observeValueForKeyPath(const std::string& keyPath, objc::Object* object, const NSDictionary& change,
                                        void* context) = 0;
};

// What key-value observable objects of this layer share.
class AVObservable : public objc::Object
{
    KESTO_OBJC_CLASS(AVObservable, objc::Object)
public:
    void addObserver(NSKeyValueObserver* observer, const std::string& keyPath, unsigned options, void* context);
    void removeObserver(NSKeyValueObserver* observer, const std::string& keyPath);
    size_t observerCount() const { return m_Observers.size(); }

protected:
    // The current value of the key (for initial and new values).
    virtual std::any valueForKey(const std::string& key) const = 0;
    void didChange(const std::string& keyPath);

private:
    struct Observation
    {
        NSKeyValueObserver* observer;
        std::string keyPath;
        unsigned options;
        void* context;
    };
    std::vector<Observation> m_Observers;
};

struct AVAssetTrack
{
    std::string mediaType;
    CGSize naturalSize{0, 0};
    int trackID = 0;
};

enum AVKeyValueStatus : long
{
    AVKeyValueStatusUnknown = 0,
    AVKeyValueStatusLoading = 1,
    AVKeyValueStatusLoaded = 2,
    AVKeyValueStatusFailed = 3,
};

class AVURLAsset : public objc::Object
{
    KESTO_OBJC_CLASS(AVURLAsset, objc::Object)
public:
    explicit AVURLAsset(std::string url);
    // URLAssetWithURL:options: — null for an empty URL.
    static std::shared_ptr<AVURLAsset> assetWithURL(const std::string& url);
    const std::string& url() const { return m_URL; }
    bool isFileURL() const;
    // loadValuesAsynchronouslyForKeys:completionHandler: — the completion runs on a global queue.
    void loadValuesAsynchronouslyForKeys(const std::vector<std::string>& keys, std::function<void()> completion);
    AVKeyValueStatus statusOfValueForKey(const std::string& key, NSError* error) const;
    bool isPlayable() const;
    std::vector<AVAssetTrack> tracksWithMediaType(const std::string& type) const;
    CMTime duration() const;
    const std::optional<uikit::MediaAsset>& media() const { return m_Media; }

private:
    std::string m_URL;
    std::optional<uikit::MediaAsset> m_Media;
    bool m_Loaded = false;
};

class AVAudioMixInputParameters
{
public:
    int trackID = 0;
    float volume = 1;
    CMTime at;
};
struct AVAudioMix
{
    std::vector<AVAudioMixInputParameters> inputParameters;
};

enum AVPlayerItemStatus : long
{
    AVPlayerItemStatusUnknown = 0,
    AVPlayerItemStatusReadyToPlay = 1,
    AVPlayerItemStatusFailed = 2,
};

class AVPlayerItem : public AVObservable
{
    KESTO_OBJC_CLASS(AVPlayerItem, AVObservable)
public:
    explicit AVPlayerItem(std::shared_ptr<AVURLAsset> asset);
    ~AVPlayerItem() override;
    static std::shared_ptr<AVPlayerItem> playerItemWithAsset(std::shared_ptr<AVURLAsset> asset);
    AVURLAsset* asset() const { return m_Asset.get(); }
    AVPlayerItemStatus status() const { return m_Status; }
    const NSError& error() const { return m_Error; }
    CMTime duration() const;
    void setAudioMix(const AVAudioMix& mix) { m_AudioMix = mix; }
    const std::optional<AVAudioMix>& audioMix() const { return m_AudioMix; }

protected:
    std::any valueForKey(const std::string& key) const override;

private:
    std::shared_ptr<AVURLAsset> m_Asset;
    AVPlayerItemStatus m_Status = AVPlayerItemStatusUnknown;
    NSError m_Error;
    std::optional<AVAudioMix> m_AudioMix;
    uint64_t m_Ready = 0;
};

class AVPlayer : public AVObservable
{
    KESTO_OBJC_CLASS(AVPlayer, AVObservable)
public:
    explicit AVPlayer(std::shared_ptr<AVPlayerItem> item);
    ~AVPlayer() override;
    static std::shared_ptr<AVPlayer> playerWithPlayerItem(std::shared_ptr<AVPlayerItem> item);
    AVPlayerItem* currentItem() const { return m_Item.get(); }
    void replaceCurrentItemWithPlayerItem(std::shared_ptr<AVPlayerItem> item);
    float rate() const { return m_Rate; }
    void setRate(float rate);
    void play() { setRate(1); }
    void pause() { setRate(0); }
    CMTime currentTime() const;
    void seekToTime(CMTime time);
    void setAllowsExternalPlayback(bool on) { m_ExternalPlayback = on; }
    bool allowsExternalPlayback() const { return m_ExternalPlayback; }

protected:
    std::any valueForKey(const std::string& key) const override;

private:
    void scheduleEnd();
    std::shared_ptr<AVPlayerItem> m_Item;
    float m_Rate = 0;
    double m_Position = 0; // seconds at m_Since
    double m_Since = 0;
    bool m_ExternalPlayback = true;
    uint64_t m_End = 0;
    NSNotificationCenter::Token m_RouteToken = 0;
};

class AVAssetReaderTrackOutput
{
public:
    AVAssetReaderTrackOutput(AVAssetTrack track, uint32_t pixelFormat) : m_Track(track), m_PixelFormat(pixelFormat) {}
    void setAlwaysCopiesSampleData(bool on) { m_Copies = on; }
    bool alwaysCopiesSampleData() const { return m_Copies; }
    uint32_t pixelFormat() const { return m_PixelFormat; }
    // The next frame as a retained sample buffer (the caller releases it); null at the end.
    CMSampleBufferRef copyNextSampleBuffer();
    // Sample buffers handed out so far.
    int copiedCount() const { return m_Copied; }

private:
    friend class AVAssetReader;
    AVAssetTrack m_Track;
    uint32_t m_PixelFormat;
    bool m_Copies = true;
    class AVAssetReader* m_Reader = nullptr;
    int m_Next = 0;
    int m_Copied = 0;
};

enum AVAssetReaderStatus : long
{
    AVAssetReaderStatusUnknown = 0,
    AVAssetReaderStatusReading = 1,
    AVAssetReaderStatusCompleted = 2,
    AVAssetReaderStatusFailed = 3,
    AVAssetReaderStatusCancelled = 4,
};

class AVAssetReader
{
public:
    // assetReaderWithAsset:error: — a reader of a file asset; for others an error and none.
    static std::shared_ptr<AVAssetReader> assetReaderWithAsset(std::shared_ptr<AVURLAsset> asset, NSError* error);
    explicit AVAssetReader(std::shared_ptr<AVURLAsset> asset) : m_Asset(std::move(asset)) {}
    void setTimeRange(CMTime start, CMTime duration)
    {
        m_Start = start;
        m_Duration = duration;
    }
    bool canAddOutput(AVAssetReaderTrackOutput* output) const;
    void addOutput(const std::shared_ptr<AVAssetReaderTrackOutput>& output);
    bool startReading();
    void cancelReading();
    AVAssetReaderStatus status() const { return m_Status; }
    const NSError& error() const { return m_Error; }

private:
    friend class AVAssetReaderTrackOutput;
    std::shared_ptr<AVURLAsset> m_Asset;
    std::vector<std::shared_ptr<AVAssetReaderTrackOutput>> m_Outputs;
    AVAssetReaderStatus m_Status = AVAssetReaderStatusUnknown;
    NSError m_Error;
    CMTime m_Start;
    CMTime m_Duration;
};

class AVAudioSession
{
public:
    static AVAudioSession& sharedInstance();
    bool setActive(bool active);
    bool isActive() const { return m_Active; }

private:
    bool m_Active = false;
};

// The layer of a player's picture.
class AVPlayerLayer : public CALayer
{
    KESTO_OBJC_CLASS(AVPlayerLayer, CALayer)
public:
    AVPlayer* player() const { return m_Player.get(); }
    void setPlayer(std::shared_ptr<AVPlayer> player) { m_Player = std::move(player); }

private:
    std::shared_ptr<AVPlayer> m_Player;
};

namespace uikit
{
// Scenario: the media a streamed URL plays (non-file URLs without one fail to load).
void RegisterStreamedMedia(const std::string& url, const MediaAsset& media);
// Scenario: asset readers refuse their outputs.
void SetReaderRefusesOutputs(bool refuse);
void ResetAVFoundation();
} // namespace uikit
