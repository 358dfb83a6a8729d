#pragma once
// Plays a movie file into a view or frame by frame into a texture, with its own audio volume,
// reporting readiness and the end to a delegate. Nothing in this game drives it; it is available
// to the platform layer. Main thread, except the asset's loading, whose completion only schedules
// the preparation on the main queue.
#include <memory>
#include <string>

#include "PlatformDependent/iPhonePlayer/DeviceServices/CMVideoSampling.h"
#include "stand-ins/uikit/AVFoundation.h"

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void onPlayerReady() {}
    virtual void onPlayerDidFinishPlayingVideo() {}
};

// A view whose layer is a player layer.
class VideoPlayerView : public UIView
{
public:
    static Class* StaticClass(); // answers AVPlayerLayer for "layerClass"
    Class* getClass() const override { return StaticClass(); }
    ~VideoPlayerView() override;
    AVPlayer* player();
    void setPlayer(std::shared_ptr<AVPlayer> player);
};

class VideoPlayer : public objc::Object, public NSKeyValueObserver
{
    KESTO_OBJC_CLASS(VideoPlayer, objc::Object)
public:
    VideoPlayer() = default;
    ~VideoPlayer() override;
    VideoPlayerDelegate* delegate = nullptr;

    static bool CanPlayToTexture(const std::string& url);
    bool loadVideo(const std::string& url);
    bool playToView(VideoPlayerView* view);
    bool playToTexture();
    bool isPlaying() const;
    void pause();
    void resume();
    void rewind();
    void seekTo(float seconds);
    void seekToTimestamp(CMTime time);
    intptr_t curFrameTexture();
    bool setAudioVolume(float volume);
    bool readyToPlay() const { return _playerReady; }
    CGSize videoSize() const { return _videoSize; }
    CMTime duration() const { return _duration; }
    double durationSeconds() const;
    void unloadPlayer();

    void observeValueForKeyPath(const std::string& keyPath, objc::Object* object, const NSDictionary& change,
                                void* context) override;
    void prepareAsset(const std::shared_ptr<AVURLAsset>& asset, const std::vector<std::string>& keys);
    void playerItemDidReachEnd();
    void audioRouteChanged();

    static void reportError(const NSError& error, const char* category);
    static void reportErrorWithString(const char* error, const char* category);

    // What the player holds (tests read them).
    AVPlayer* player() const { return _player.get(); }
    AVPlayerItem* playerItem() const { return _playerItem.get(); }
    AVAssetReader* reader() const { return _reader.get(); }
    AVAssetReaderTrackOutput* videoOutput() const { return _videoOut.get(); }
    const CMVideoSampling& videoSampling() const { return _videoSampling; }

private:
    bool play(VideoPlayerView* view);
    bool prepareReader();
    void cleanupCVTextureCache();
    void cleanupAssetReader();
    void cleanupPlayer();

    std::shared_ptr<AVPlayerItem> _playerItem;
    std::shared_ptr<AVPlayer> _player;
    std::shared_ptr<AVAssetReader> _reader;
    std::shared_ptr<AVAssetReaderTrackOutput> _videoOut;
    CMSampleBufferRef _cmSampleBuffer = nullptr;
    CMVideoSampling _videoSampling;
    CMTime _duration = CMTimeMake(0, 1);
    CMTime _curTime = CMTimeMake(0, 1);
    CMTime _curFrameTimestamp = CMTimeMake(0, 1);
    CMTime _lastFrameTimestamp = CMTimeMake(0, 1);
    CGSize _videoSize{0, 0};
    bool _playerReady = false;
    bool _assetReady = false;
    bool _itemReady = false;
    std::shared_ptr<AVURLAsset> _asset;
    NSNotificationCenter::Token _endToken = 0;
    NSNotificationCenter::Token _routeToken = 0;
    // The loading's completion finds the player through this (it may have gone meanwhile).
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Set when the audio route changed while a video player played.
extern bool _AudioRouteWasChanged;
