/*
 * Plays a video from a URL, either in a view through its player layer or as frames sampled into a
 * texture that the caller polls for. Loading is asynchronous: loadVideo asks for the asset's keys,
 * prepareAsset builds the item and the player on the main queue, and observeValueForKeyPath
 * declares the player ready once both the item's status and the player's current item have been
 * reported. Playing and setting the volume return false until then. For a texture, the AVPlayer
 * keeps the clock while a separate asset reader delivers the pictures, and curFrameTexture matches
 * one to the other.
 */
#include "Classes/VideoPlayer.h"

#include <cstdio>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "stand-ins/uikit/MediaPlayer.h" // AVAudioSessionRouteChangeNotification
#include "stand-ins/uikit/RunLoop.h"

// Set on a route change and cleared by the curFrameTexture call that restarts the stopped player.
// It is one flag for the whole program, so with several VideoPlayer objects the first to act on it
// uses it up.
bool _AudioRouteWasChanged = false;

namespace
{
// Observation contexts: the item's status and the player's current item.
int kItemStatusContext = 1;
int kPlayerCurrentItemContext = 2;
// The address identifies the observation, not the number stored there, so each context needs a
// variable of its own.
void* const kStatusContext = &kItemStatusContext;
void* const kCurrentItemContext = &kPlayerCurrentItemContext;
} // namespace

// ---- the view --------------------------------------------------------------------------------

Class* VideoPlayerView::StaticClass()
{
    // Registered on the first call only; later calls return the same class.
    static Class* cls = [] {
        Class* c = Class::registerClass("VideoPlayerView", UIView::StaticClass(),
                                        [] { return ObjectPtr(std::make_shared<VideoPlayerView>()); });
        // Gives the view an AVPlayerLayer as its backing layer. With any other layer the casts
        // below yield null, setPlayer does nothing and player returns null.
        c->addClassMethod(
            "layerClass", +[](Class*) -> Class* { return AVPlayerLayer::StaticClass(); });
        return c;
    }();
    return cls;
}

VideoPlayerView::~VideoPlayerView()
{
    if (auto* layer = dynamic_cast<AVPlayerLayer*>(this->layer()))
        layer->setPlayer(nullptr);
}

AVPlayer* VideoPlayerView::player()
{
    auto* layer = dynamic_cast<AVPlayerLayer*>(this->layer());
    return layer != nullptr ? layer->player() : nullptr;
}

void VideoPlayerView::setPlayer(std::shared_ptr<AVPlayer> player)
{
    if (auto* layer = dynamic_cast<AVPlayerLayer*>(this->layer()))
        layer->setPlayer(std::move(player));
}

// ---- the player ------------------------------------------------------------------------------

VideoPlayer::~VideoPlayer()
{
    *_alive = false;
    // The flag is cleared before this, so a preparation still waiting in the main queue finds it
    // false or gone and leaves this object alone.
    unloadPlayer();
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    return url.rfind("file://", 0) == 0;
}

void VideoPlayer::reportError(const NSError& error, const char* category)
{
    std::printf("[%s]Error: %s\n", category, error.localizedDescription().c_str());
    std::printf("%s\n", error.localizedFailureReason().c_str());
}

void VideoPlayer::reportErrorWithString(const char* error, const char* category)
{
    std::printf("[%s]Error: %s\n", category, error);
}

bool VideoPlayer::loadVideo(const std::string& url)
{
    std::shared_ptr<AVURLAsset> asset = AVURLAsset::assetWithURL(url);
    if (asset == nullptr)
        return false;
    const std::vector<std::string> keys{"tracks", "playable"};
    // The callbacks capture a raw this, which they may use only after this flag has been checked;
    // holding it weakly does not prolong its life.
    std::weak_ptr<bool> alive = _alive;
    asset->loadValuesAsynchronouslyForKeys(keys, [this, alive, asset, keys] {
        // On the platform's thread: only hand the preparation to the main queue.
        DispatchAsyncMain([this, alive, asset, keys] {
            std::shared_ptr<bool> still = alive.lock();
            if (still != nullptr && *still)
                prepareAsset(asset, keys);
        });
    });
    // True means only that loading has begun. Failures come later through reportError, success
    // through the delegate's onPlayerReady.
    return true;
}

void VideoPlayer::prepareAsset(const std::shared_ptr<AVURLAsset>& asset, const std::vector<std::string>& keys)
{
    // A failed key or an unplayable asset returns before any member is changed, so an item loaded
    // earlier stays in place.
    for (const std::string& key : keys)
    {
        NSError error;
        if (asset->statusOfValueForKey(key, &error) == AVKeyValueStatusFailed)
        {
            reportError(error, "prepareAsset");
            return;
        }
    }
    if (!asset->isPlayable())
    {
        reportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    _asset = asset;

    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    // On a repeated load the old item's observers must go before _playerItem is overwritten, while
    // there is still a pointer to remove them through.
    if (_playerItem != nullptr)
    {
        _playerItem->removeObserver(this, "status");
        center.removeObserverToken(_endToken);
        _endToken = 0;
    }
    _playerItem = AVPlayerItem::playerItemWithAsset(asset);
    // The Initial option also reports the value held at registration, so a status reached before
    // this line is not missed.
    _playerItem->addObserver(this, "status", NSKeyValueObservingOptionNew | NSKeyValueObservingOptionInitial,
                             kStatusContext);
    _endToken = center.addObserver(this, AVPlayerItemDidPlayToEndTimeNotification, _playerItem.get(),
                                   [this](const NSNotification&) { playerItemDidReachEnd(); });

    if (_player == nullptr)
    {
        _player = AVPlayer::playerWithPlayerItem(_playerItem);
        _player->addObserver(this, "currentItem", NSKeyValueObservingOptionNew | NSKeyValueObservingOptionInitial,
                             kCurrentItemContext);
        _player->setAllowsExternalPlayback(false);
        if (ios60orNewer)
        {
            AVAudioSession::sharedInstance().setActive(true);
            _routeToken = center.addObserver(this, AVAudioSessionRouteChangeNotification, nullptr,
                                             [this](const NSNotification&) { audioRouteChanged(); });
        }
    }
    // A player just created already holds the item and only goes to its start; one kept from an
    // earlier load still holds the previous item and has it swapped.
    if (_player->currentItem() != _playerItem.get())
        _player->replaceCurrentItemWithPlayerItem(_playerItem);
    else
        _player->seekToTime(kCMTimeZero());
}

void VideoPlayer::observeValueForKeyPath(const std::string&, objc::Object*, const NSDictionary& change, void* context)
{
    auto found = change.find(NSKeyValueChangeNewKey);
    if (context == kCurrentItemContext)
    {
        const objc::Object* const* item =
            found != change.end() ? std::any_cast<objc::Object*>(&found->second) : nullptr;
        if (item != nullptr && *item != nullptr)
            _itemReady = true;
    }
    else if (context == kStatusContext)
    {
        // The pointer form of any_cast gives null for a value of another type instead of throwing,
        // so only an int64_t is accepted as a status.
        const int64_t* status = found != change.end() ? std::any_cast<int64_t>(&found->second) : nullptr;
        if (status != nullptr && *status == AVPlayerItemStatusFailed)
            reportError(_playerItem->error(), "prepareAsset");
        else if (status != nullptr && *status == AVPlayerItemStatusReadyToPlay)
        {
            const std::vector<AVAssetTrack> video = _asset->tracksWithMediaType(AVMediaTypeVideo);
            if (!video.empty())
                _videoSize = video[0].naturalSize;
            _duration = _playerItem->duration();
            _assetReady = true;
        }
    }
    else
        return; // the base behaviour: nothing here

    // The two reports may come in either order, so both branches end here. _playerReady keeps the
    // delegate from being called twice, and is set first so that the delegate can start playback
    // from inside onPlayerReady.
    if (_itemReady && _assetReady && !_playerReady)
    {
        _playerReady = true;
        if (delegate != nullptr)
            delegate->onPlayerReady();
    }
}

bool VideoPlayer::playToView(VideoPlayerView* view)
{
    return play(view);
}

bool VideoPlayer::playToTexture()
{
    return play(nullptr);
}

bool VideoPlayer::play(VideoPlayerView* view)
{
    if (!_playerReady)
        return false;
    // The result of prepareReader is not passed on: true from play means the player was started,
    // not that frames will arrive.
    if (view != nullptr)
        view->setPlayer(_player);
    else
        prepareReader();
    _lastFrameTimestamp = _curFrameTimestamp = kCMTimeZero();
    _player->play();
    return true;
}

bool VideoPlayer::prepareReader()
{
    if (!_playerReady)
        return false;
    // An asset reader runs forward once and cannot be rewound, so each start of texture playback
    // builds a new one.
    cleanupAssetReader();
    if (!_asset->isFileURL())
    {
        reportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return false;
    }
    NSError error;
    _reader = AVAssetReader::assetReaderWithAsset(_asset, &error);
    if (_reader == nullptr)
    {
        // Reported, and the steps go on without a reader.
        reportError(error, "prepareReader");
        return false;
    }
    // The range has to be set before startReading; _duration is known by now because it is filled
    // in before _playerReady is set.
    _reader->setTimeRange(kCMTimeZero(), _duration);
    const std::vector<AVAssetTrack> video = _asset->tracksWithMediaType(AVMediaTypeVideo);
    if (video.empty())
    {
        reportErrorWithString("canAddOutput returned false", "prepareReader");
        return false;
    }
    _videoOut = std::make_shared<AVAssetReaderTrackOutput>(video[0], kCVPixelFormatType_32BGRA);
    // Without copying, a sample may share memory with the reader, so its pixels must only be read.
    _videoOut->setAlwaysCopiesSampleData(false);
    if (!_reader->canAddOutput(_videoOut.get()))
    {
        reportErrorWithString("canAddOutput returned false", "prepareReader");
        return false;
    }
    _reader->addOutput(_videoOut);
    if (!_reader->startReading())
    {
        reportError(_reader->error(), "prepareReader");
        return false;
    }
    // The old sample and sampling state go before the new state is set up; the other way round
    // would tear down the new one.
    cleanupCVTextureCache();
    CMVideoSampling_Initialize(&_videoSampling);
    return true;
}

bool VideoPlayer::isPlaying() const
{
    return _playerReady && _player->rate() != 0.0F;
}

void VideoPlayer::pause()
{
    if (_playerReady && _player->rate() != 0.0F)
        _player->pause();
}

void VideoPlayer::resume()
{
    if (_playerReady && _player->rate() == 0.0F)
        _player->play();
}

void VideoPlayer::rewind()
{
    seekToTimestamp(kCMTimeZero());
}

// The fraction is cut off: 7.9 seeks to second 7.
void VideoPlayer::seekTo(float seconds)
{
    // Whole seconds: a media time of time scale 1.
    seekToTimestamp(CMTimeMake(int64_t(seconds), 1));
}

void VideoPlayer::seekToTimestamp(CMTime time)
{
    if (_player != nullptr)
        _player->seekToTime(time);
    _lastFrameTimestamp = _curFrameTimestamp = time;
}

intptr_t VideoPlayer::curFrameTexture()
{
    if (_reader == nullptr)
        return 0;
    const intptr_t last = CMVideoSampling_LastSampledTexture(&_videoSampling);
    const CMTime now = _player != nullptr ? _player->currentTime() : kCMTimeZero();

    // A route change paused playback: it goes on.
    if (_AudioRouteWasChanged && _player != nullptr && _player->rate() == 0.0F)
    {
        _player->setRate(1.0F);
        _AudioRouteWasChanged = false;
    }
    // An unmoved clock, as when paused or asked twice in one frame, means no new picture, so the
    // previous texture is returned.
    if (CMTimeCompare(now, _curTime) == 0 || _reader->status() != AVAssetReaderStatusReading)
        return last;

    _curTime = now;
    // Reads on until a frame lies past the clock, dropping those in between. With frames at 0,
    // 0.033 and 0.067 s and the clock at 0.04, all three are read and the one at 0.067 is kept.
    while (_reader->status() == AVAssetReaderStatusReading && CMTimeCompare(_curFrameTimestamp, _curTime) <= 0)
    {
        // copyNextSampleBuffer hands over ownership, so each sample is released before the next
        // takes its place.
        if (_cmSampleBuffer != nullptr)
            CFRelease(_cmSampleBuffer);
        _cmSampleBuffer = _videoOut->copyNextSampleBuffer();
        if (_cmSampleBuffer == nullptr)
        {
            cleanupCVTextureCache();
            return 0;
        }
        _curFrameTimestamp = CMSampleBufferGetPresentationTimeStamp(_cmSampleBuffer);
    }
    // The frame held is still ahead of the clock: at 0.05 in the example above nothing is read,
    // both stamps are 0.067 and the texture stays.
    if (CMTimeCompare(_lastFrameTimestamp, _curFrameTimestamp) >= 0)
        return last;
    _lastFrameTimestamp = _curFrameTimestamp;
    uint64_t width = 0, height = 0;
    const intptr_t texture = CMVideoSampling_SampleBuffer(&_videoSampling, _cmSampleBuffer, &width, &height);
    _videoSize = CGSizeMake(CGFloat(width), CGFloat(height));
    return texture;
}

bool VideoPlayer::setAudioVolume(float volume)
{
    if (!_playerReady)
        return false;
    AVAudioMix mix;
    // A mix addresses tracks by ID, so each audio track gets its own entry, with the volume in
    // force from time zero. A video without sound gets an empty mix and still returns true.
    for (const AVAssetTrack& track : _asset->tracksWithMediaType(AVMediaTypeAudio))
    {
        AVAudioMixInputParameters parameters;
        parameters.trackID = track.trackID;
        parameters.volume = volume;
        parameters.at = kCMTimeZero();
        mix.inputParameters.push_back(parameters);
    }
    _playerItem->setAudioMix(mix);
    return true;
}

double VideoPlayer::durationSeconds() const
{
    return CMTIME_IS_VALID(_duration) ? CMTimeGetSeconds(_duration) : 0.0;
}

void VideoPlayer::playerItemDidReachEnd()
{
    if (delegate != nullptr)
        delegate->onPlayerDidFinishPlayingVideo();
}

void VideoPlayer::audioRouteChanged()
{
    _AudioRouteWasChanged = true;
}

void VideoPlayer::cleanupCVTextureCache()
{
    // CFRelease must not be given null, and clearing the pointer afterwards keeps a second cleanup
    // from releasing the sample twice.
    if (_cmSampleBuffer != nullptr)
        CFRelease(_cmSampleBuffer);
    _cmSampleBuffer = nullptr;
    CMVideoSampling_Uninitialize(&_videoSampling);
}

void VideoPlayer::cleanupAssetReader()
{
    if (_reader != nullptr)
        _reader->cancelReading();
    _reader.reset();
    _videoOut.reset();
}

void VideoPlayer::cleanupPlayer()
{
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    if (_player != nullptr)
    {
        center.removeObserverToken(_routeToken);
        _routeToken = 0;
        if (_playerItem != nullptr)
            _playerItem->removeObserver(this, "status");
        _player->removeObserver(this, "currentItem");
        _player->pause();
        _player.reset();
    }
    if (_playerItem != nullptr)
    {
        _playerItem->removeObserver(this, "status");
        center.removeObserverToken(_endToken);
        _endToken = 0;
        _playerItem.reset();
    }
}

void VideoPlayer::unloadPlayer()
{
    cleanupCVTextureCache();
    cleanupAssetReader();
    cleanupPlayer();
    _asset.reset();
    _videoSize = CGSizeMake(0, 0);
    _duration = _curTime = _curFrameTimestamp = _lastFrameTimestamp = kCMTimeZero();
    // Unless these are cleared, the next load would find _playerReady still true and never tell
    // the delegate.
    _playerReady = _assetReady = _itemReady = false;
}
