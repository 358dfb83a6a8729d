/*
 * Plays and reads media without decoding it: a player's position is worked out from the clock, and
 * a reader fills each frame with one flat colour. An asset has to be loaded before an item on it
 * is judged, because the item asks isPlayable from the run loop after its construction and then
 * announces its status. The player takes the item's duration to cap its time and to set one end
 * timer, redone by setRate, seekToTime and a change of item. Outputs reach their reader's state
 * through a raw pointer, set by addOutput and cleared by cancelReading.
 */
#include "stand-ins/uikit/AVFoundation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/MediaPlayer.h" // AVAudioSessionRouteChangeNotification
#include "stand-ins/uikit/RunLoop.h"

const char* const AVMediaTypeVideo = "vide";
const char* const AVMediaTypeAudio = "soun";
const char* const AVPlayerItemDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";
const char* const NSKeyValueChangeNewKey = "new";

namespace
{
// A function-local static is built at its first use, so static initialisers elsewhere can register
// streams in any order.
std::map<std::string, uikit::MediaAsset>& Streams()
{
    static std::map<std::string, uikit::MediaAsset> streams;
    return streams;
}
// Consulted by canAddOutput alone, so outputs already added keep delivering frames.
bool gRefuseOutputs = false;

// An empty reason leaves its key out of userInfo altogether, so a lookup can tell "no reason" from
// a blank one.
NSError ErrorOf(const std::string& domain, long code, const std::string& description, const std::string& reason)
{
    NSError error;
    error.domain = domain;
    error.code = code;
    error.userInfo["NSLocalizedDescription"] = description;
    if (!reason.empty())
        error.userInfo["NSLocalizedFailureReason"] = reason;
    return error;
}

// Frame timestamps: frame k of a file at `rate` frames per second.
CMTime TimeOfFrame(int frame, double rate)
{
    // Scaling by 1000 keeps fractional rates exact: at 29.97 the scale is 29970, and frame 30 gets
    // 30000/29970, about 1.001 s. A rate that rounds to zero or below falls back to scale 1, which
    // avoids a zero time scale.
    const int32_t scale = int32_t(std::lround(rate * 1000.0));
    return CMTimeMake(int64_t(frame) * 1000, scale > 0 ? scale : 1);
}
} // namespace

// ---- observation -----------------------------------------------------------------------------

void AVObservable::addObserver(NSKeyValueObserver* observer, const std::string& keyPath, unsigned options,
                               void* context)
{
    // Duplicates are not filtered: an observer added twice for one key path hears each change
    // twice.
    m_Observers.push_back({observer, keyPath, options, context});
    // The initial call happens before addObserver returns, so the observer must be ready for it.
    // It carries a value only if the New option is set as well.
    if ((options & NSKeyValueObservingOptionInitial) != 0)
    {
        NSDictionary change;
        if ((options & NSKeyValueObservingOptionNew) != 0)
            change[NSKeyValueChangeNewKey] = valueForKey(keyPath);
        observer->observeValueForKeyPath(keyPath, this, change, context);
    }
}

// Drops every registration of this observer for the key path, whatever its context or options.
void AVObservable::removeObserver(NSKeyValueObserver* observer, const std::string& keyPath)
{
    std::erase_if(m_Observers, [&](const Observation& o) { return o.observer == observer && o.keyPath == keyPath; });
}

void AVObservable::didChange(const std::string& keyPath)
{
    // Observers may remove themselves while they hear of the change.
    const std::vector<Observation> observers = m_Observers;
    for (const Observation& o : observers)
    {
        if (o.keyPath != keyPath)
            continue;
        // The copy may still name an observer that an earlier callback removed and perhaps
        // destroyed. Only its address is compared here, and nothing is called on it unless it is
        // still registered.
        const bool still = std::any_of(m_Observers.begin(), m_Observers.end(), [&](const Observation& now) {
            return now.observer == o.observer && now.keyPath == o.keyPath;
        });
        if (!still)
            continue;
        // The value is read afresh for each observer, so a later one sees what an earlier one may
        // have changed.
        NSDictionary change;
        if ((o.options & NSKeyValueObservingOptionNew) != 0)
            change[NSKeyValueChangeNewKey] = valueForKey(keyPath);
        o.observer->observeValueForKeyPath(keyPath, this, change, o.context);
    }
}

// ---- assets ----------------------------------------------------------------------------------

AVURLAsset::AVURLAsset(std::string url) : m_URL(std::move(url)) {}

std::shared_ptr<AVURLAsset> AVURLAsset::assetWithURL(const std::string& url)
{
    return url.empty() ? nullptr : std::make_shared<AVURLAsset>(url);
}

// Searching backwards from position 0 can match only at the very start, which makes this a
// case-sensitive prefix test.
bool AVURLAsset::isFileURL() const
{
    return m_URL.rfind("file://", 0) == 0;
}

// The key list is ignored, as one call settles them all. A stream's media is copied into the
// asset, so clearing the registry later does not affect an asset that has loaded.
void AVURLAsset::loadValuesAsynchronouslyForKeys(const std::vector<std::string>&, std::function<void()> completion)
{
    // The file is read here, on the caller's thread; only the completion runs elsewhere.
    if (isFileURL())
        m_Media = uikit::LoadMediaAsset(uikit::FileURLPath(m_URL));
    else if (auto found = Streams().find(m_URL); found != Streams().end())
        m_Media = found->second;
    // Set before the completion is queued, so that statusOfValueForKey no longer answers Unknown
    // when the completion asks.
    m_Loaded = true;
    DispatchAsyncGlobal(std::move(completion));
}

AVKeyValueStatus AVURLAsset::statusOfValueForKey(const std::string& key, NSError* error) const
{
    if (!m_Loaded)
        return AVKeyValueStatusUnknown;
    // "playable" counts as loaded even when the media could not be opened; the bad news then comes
    // from isPlayable returning false. Other keys fail instead, and only that path writes to
    // error.
    if (m_Media.has_value() || key == "playable")
        return AVKeyValueStatusLoaded;
    if (error != nullptr)
        *error = isFileURL() ? ErrorOf("AVFoundationErrorDomain", -11829, "Cannot Open", "This media may be damaged.")
                             : ErrorOf("NSURLErrorDomain", -1004, "Could not connect to the server.", "");
    return AVKeyValueStatusFailed;
}

bool AVURLAsset::isPlayable() const
{
    return m_Media.has_value();
}

std::vector<AVAssetTrack> AVURLAsset::tracksWithMediaType(const std::string& type) const
{
    std::vector<AVAssetTrack> tracks;
    if (!m_Media.has_value())
        return tracks;
    // The video track has ID 1 and the audio track ID 2, the latter present only if the media has
    // sound. An unknown type yields an empty list.
    if (type == AVMediaTypeVideo)
        tracks.push_back({AVMediaTypeVideo, CGSizeMake(m_Media->width, m_Media->height), 1});
    else if (type == AVMediaTypeAudio && m_Media->audio)
        tracks.push_back({AVMediaTypeAudio, CGSizeMake(0, 0), 2});
    return tracks;
}

CMTime AVURLAsset::duration() const
{
    // Rounded to whole milliseconds: 2.5 s becomes 2500/1000. Without media the result is a
    // default CMTime.
    return m_Media.has_value() ? CMTimeMake(int64_t(std::llround(m_Media->duration * 1000.0)), 1000) : CMTime();
}

// ---- items and players -----------------------------------------------------------------------

AVPlayerItem::AVPlayerItem(std::shared_ptr<AVURLAsset> asset) : m_Asset(std::move(asset))
{
    // The item gets ready (or fails) once the platform has looked at it, after this turn.
    m_Ready = NSRunLoop::mainRunLoop().performAfterDelay(0, [this] {
        // The timer is spent once it fires; clearing the handle keeps the destructor from
        // cancelling it.
        m_Ready = 0;
        if (m_Asset != nullptr && m_Asset->isPlayable())
            m_Status = AVPlayerItemStatusReadyToPlay;
        else
        {
            m_Status = AVPlayerItemStatusFailed;
            m_Error = ErrorOf("AVFoundationErrorDomain", -11800, "The operation could not be completed", "");
        }
        // Announced last, because observers read the status and the error from inside this call.
        didChange("status");
    });
}

// The pending callback captures this, so it must not outlive the item.
AVPlayerItem::~AVPlayerItem()
{
    if (m_Ready != 0)
        NSRunLoop::mainRunLoop().cancelPerform(m_Ready);
}

std::shared_ptr<AVPlayerItem> AVPlayerItem::playerItemWithAsset(std::shared_ptr<AVURLAsset> asset)
{
    return std::make_shared<AVPlayerItem>(std::move(asset));
}

// Until the item is ready the duration is a default CMTime, which the player checks with
// CMTIME_IS_VALID before capping its time or setting an end timer.
CMTime AVPlayerItem::duration() const
{
    return m_Status == AVPlayerItemStatusReadyToPlay ? m_Asset->duration() : CMTime();
}

std::any AVPlayerItem::valueForKey(const std::string& key) const
{
    // Boxed as int64_t, so an any_cast must name exactly that type and not the enum.
    if (key == "status")
        return int64_t(m_Status);
    return {};
}

AVPlayer::AVPlayer(std::shared_ptr<AVPlayerItem> item) : m_Item(std::move(item))
{
    m_RouteToken = NSNotificationCenter::defaultCenter().addObserver(
        this, AVAudioSessionRouteChangeNotification, nullptr, [this](const NSNotification&) { setRate(0); });
}

// Both the route observer and the end timer capture this, so both are withdrawn here.
AVPlayer::~AVPlayer()
{
    NSNotificationCenter::defaultCenter().removeObserverToken(m_RouteToken);
    if (m_End != 0)
        NSRunLoop::mainRunLoop().cancelPerform(m_End);
}

std::shared_ptr<AVPlayer> AVPlayer::playerWithPlayerItem(std::shared_ptr<AVPlayerItem> item)
{
    return std::make_shared<AVPlayer>(std::move(item));
}

// The rate is kept, so a playing player goes on with the new item from zero. Rescheduling cancels
// the end timer of the old item before observers hear of the change.
void AVPlayer::replaceCurrentItemWithPlayerItem(std::shared_ptr<AVPlayerItem> item)
{
    m_Item = std::move(item);
    m_Position = 0;
    m_Since = CACurrentMediaTime();
    scheduleEnd();
    didChange("currentItem");
}

void AVPlayer::setRate(float rate)
{
    // The time played so far is banked under the old rate before m_Rate changes. Playing at 1
    // since clock time 10 from position 0, a pause at 14 stores position 4; with the rate set
    // first, those four seconds would be lost.
    m_Position = CMTimeGetSeconds(currentTime());
    m_Since = CACurrentMediaTime();
    m_Rate = rate;
    scheduleEnd();
}

CMTime AVPlayer::currentTime() const
{
    double seconds = m_Position;
    if (m_Rate != 0)
        seconds += (CACurrentMediaTime() - m_Since) * m_Rate;
    // The clock runs on past the end of the item, so the result is capped at its duration once
    // that is known.
    if (m_Item != nullptr && CMTIME_IS_VALID(m_Item->duration()))
        seconds = std::min(seconds, CMTimeGetSeconds(m_Item->duration()));
    return CMTimeMake(int64_t(std::llround(seconds * 600.0)), 600);
}

void AVPlayer::seekToTime(CMTime time)
{
    m_Position = CMTimeGetSeconds(time);
    m_Since = CACurrentMediaTime();
    scheduleEnd();
}

// Keeps at most one end timer alive; it must run after each change of rate, position or item, as
// the delay depends on all three.
void AVPlayer::scheduleEnd()
{
    if (m_End != 0)
        NSRunLoop::mainRunLoop().cancelPerform(m_End);
    // Cleared before the early return, so a paused player does not hold on to a cancelled handle.
    m_End = 0;
    if (m_Rate == 0 || m_Item == nullptr || !CMTIME_IS_VALID(m_Item->duration()))
        return;
    const double left = std::max(0.0, CMTimeGetSeconds(m_Item->duration()) - CMTimeGetSeconds(currentTime()));
    // Media seconds are turned into clock seconds: 10 s of media at position 4 with rate 2 end
    // after 3 s. The rate cannot be zero here, as that case has returned.
    m_End = NSRunLoop::mainRunLoop().performAfterDelay(left / m_Rate, [this] {
        // The state is settled before the notification goes out, so a handler finds a stopped
        // player at the exact end and can seek and play again, which sets a new timer.
        m_End = 0;
        m_Position = CMTimeGetSeconds(m_Item->duration());
        m_Since = CACurrentMediaTime();
        m_Rate = 0;
        NSNotificationCenter::defaultCenter().postNotificationName(AVPlayerItemDidPlayToEndTimeNotification,
                                                                   m_Item.get());
    });
}

std::any AVPlayer::valueForKey(const std::string& key) const
{
    // Boxed as objc::Object*, the type an any_cast must name. Without an item the box holds a null
    // pointer and is not itself empty.
    if (key == "currentItem")
        return static_cast<objc::Object*>(m_Item.get());
    return {};
}

// ---- readers ---------------------------------------------------------------------------------

std::shared_ptr<AVAssetReader> AVAssetReader::assetReaderWithAsset(std::shared_ptr<AVURLAsset> asset, NSError* error)
{
    // The asset must have finished loading with media, because copyNextSampleBuffer dereferences
    // media() without a check.
    if (asset == nullptr || !asset->isFileURL() || !asset->media().has_value())
    {
        if (error != nullptr)
            *error = ErrorOf("AVFoundationErrorDomain", -11838, "Operation Stopped",
                             "The operation is not supported for this media.");
        return nullptr;
    }
    return std::make_shared<AVAssetReader>(std::move(asset));
}

// Outputs are accepted only before reading starts, and only for video tracks.
bool AVAssetReader::canAddOutput(AVAssetReaderTrackOutput* output) const
{
    return !gRefuseOutputs && output != nullptr && m_Status == AVAssetReaderStatusUnknown &&
           output->m_Track.mediaType == AVMediaTypeVideo;
}

// Performs no checks of its own, so callers ask canAddOutput first. The output must not be null.
void AVAssetReader::addOutput(const std::shared_ptr<AVAssetReaderTrackOutput>& output)
{
    output->m_Reader = this;
    m_Outputs.push_back(output);
}

// Works once per reader: a second call, or one without outputs, turns the status to Failed.
bool AVAssetReader::startReading()
{
    if (m_Status != AVAssetReaderStatusUnknown || m_Outputs.empty())
    {
        m_Status = AVAssetReaderStatusFailed;
        m_Error = ErrorOf("AVFoundationErrorDomain", -11800, "The operation could not be completed", "");
        return false;
    }
    m_Status = AVAssetReaderStatusReading;
    return true;
}

// Cutting the back pointers makes later copyNextSampleBuffer calls return null.
void AVAssetReader::cancelReading()
{
    m_Status = AVAssetReaderStatusCancelled;
    for (const std::shared_ptr<AVAssetReaderTrackOutput>& output : m_Outputs)
        output->m_Reader = nullptr;
}

CMSampleBufferRef AVAssetReaderTrackOutput::copyNextSampleBuffer()
{
    if (m_Reader == nullptr || m_Reader->m_Status != AVAssetReaderStatusReading)
        return nullptr;
    const uikit::MediaAsset& media = *m_Reader->m_Asset->media();
    const CMTime time = TimeOfFrame(m_Next, media.rate);
    // The end of the range is exclusive: with start 0 and duration 2 s at 30 frames per second,
    // frame 59 is the last delivered, as frame 60 falls on 2.0 s.
    const bool pastRange =
        CMTIME_IS_VALID(m_Reader->m_Duration) &&
        CMTimeGetSeconds(time) >= CMTimeGetSeconds(m_Reader->m_Start) + CMTimeGetSeconds(m_Reader->m_Duration);
    if (m_Next >= media.FrameCount() || pastRange)
    {
        // Completed tells the end of the media from other null results: when no pixel buffer can
        // be made, the status stays Reading and the frame is not counted.
        m_Reader->m_Status = AVAssetReaderStatusCompleted;
        return nullptr;
    }
    CVPixelBufferRef buffer = nullptr;
    CVPixelBufferAttributes attributes;
    attributes.pixelFormat = m_PixelFormat;
    if (CVPixelBufferCreate(media.width, media.height, kCVPixelFormatType_32BGRA, attributes, &buffer) !=
        kCVReturnSuccess)
        return nullptr;
    const std::array<uint8_t, 4> rgba = media.ColourOfFrame(m_Next);
    // Colours arrive as RGBA and are stored as BGRA: 10, 20, 30, 255 is written as 30, 20, 10,
    // 255.
    for (size_t i = 0; i < buffer->bytes.size(); i += 4)
    {
        buffer->bytes[i] = rgba[2];
        buffer->bytes[i + 1] = rgba[1];
        buffer->bytes[i + 2] = rgba[0];
        buffer->bytes[i + 3] = rgba[3];
    }
    CMSampleBufferRef sample = CMSampleBufferCreateForImageBuffer(buffer, time);
    // The sample buffer holds its own reference to the image; this gives up the one from creation,
    // which would otherwise leak with every frame.
    CFRelease(buffer);
    ++m_Next;
    ++m_Copied;
    return sample;
}

AVAudioSession& AVAudioSession::sharedInstance()
{
    static AVAudioSession session;
    return session;
}

bool AVAudioSession::setActive(bool active)
{
    m_Active = active;
    return true;
}

namespace uikit
{
void RegisterStreamedMedia(const std::string& url, const MediaAsset& media)
{
    Streams()[url] = media;
}
void SetReaderRefusesOutputs(bool refuse)
{
    gRefuseOutputs = refuse;
}
// Assets, items and players that exist already keep their state; only the shared settings are put
// back.
void ResetAVFoundation()
{
    Streams().clear();
    gRefuseOutputs = false;
    AVAudioSession::sharedInstance().setActive(false);
}
} // namespace uikit
