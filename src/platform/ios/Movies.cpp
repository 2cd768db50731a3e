#include "platform/ios/Movies.h"

#include "application/DeviceInfo.h"
#include "platform/ios/AppDelegate.h"
#include "platform/ios/DeviceDetection.h"
#include "platform/ios/GLSurface.h"
#include "platform/ios/ViewController.h"
#include "platform/sdk/Foundation/NSNotificationCenter.h"
#include "platform/sdk/MediaPlayer/MPMoviePlayerController.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

namespace TYG
{
    namespace
    {
        Sdk::MPMoviePlayerController* s_moviePlayer = nullptr; // owned
        int32_t s_moviePending = 0;
        char s_pendingMovieName[1024];

        std::string findMovie(const char* name)
        {
            std::string path = getPlatformDeviceInfo().getAppPackageDir().cStr();
            if (path.empty() || name == nullptr || *name == 0)
                return {};
            if (path.back() != '/')
                path += '/';
            // A name is a bundle resource, never a path of its own.
            if (std::strchr(name, '/') != nullptr)
                return {};
            path += "video/";
            path += name;
            path += ".mp4";
            struct stat info;
            if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                return {};
            return path;
        }

        bool isTeaser(const char* name)
        {
            return std::strcmp(name, "comingnext_chapter2") == 0 || std::strcmp(name, "comingnext_chapter3") == 0 ||
                   std::strcmp(name, "comingnext_chapter4") == 0;
        }

        void setFrameAroundCentre(Sdk::UIView* view, double width, double height, double centreX, double centreY)
        {
            Sdk::CGRect frame;
            frame.size.width = width;
            frame.size.height = height;
            frame.origin.x = centreX - width * 0.5;
            frame.origin.y = centreY - height * 0.5;
            view->setFrame(frame);
        }

        void paintBlack(Sdk::UIView* view)
        {
            for (Sdk::UIView* subview : view->getSubviews())
                subview->setBackgroundColor(0, 0, 0, 1);
            view->setBackgroundColor(0, 0, 0, 1);
        }

        void layOut(Sdk::MPMoviePlayerController* player, const char* name)
        {
            const double pointLong = getScreenPointLong();
            const double pointShort = getScreenPointShort();
            const double pixelLong = getScreenPixelLong();
            const double pixelShort = getScreenPixelShort();
            Sdk::UIView* view = player->view();
            player->setControlStyle(0);
            if (isTeaser(name))
            {
                // A looping 16:9 box inside the game screen, centred at 45 % of its height.
                player->setRepeatMode(1);
                const double ratio = pixelShort > 0 ? pixelLong / pixelShort : 0.0;
                const double f = (ratio >= 1.49 && ratio <= 1.50001) ? 0.4 : 0.55;
                const double width = pixelLong > 0 ? f * (pixelShort * 1.778 / pixelLong) * pointLong : 0.0;
                const double height = f * pointShort;
                setFrameAroundCentre(view, width, height, static_cast<double>(getScreenPointLong() / 2),
                                     pointShort * 0.9 * 0.5);
            }
            else
            {
                player->setRepeatMode(0);
                player->setScalingMode(2);
                setFrameAroundCentre(view, pointLong, pointShort, static_cast<double>(getScreenPointLong() / 2),
                                     static_cast<double>(getScreenPointShort() / 2));
            }
        }
    }

    void playMovie(const char* name)
    {
        if (name == nullptr)
            return;
        if (!isEngineReady())
        {
            // A name that does not fit the buffer could only be cut into another name: dropped.
            const size_t length = std::strlen(name);
            if (length >= sizeof(s_pendingMovieName))
                return;
            std::memcpy(s_pendingMovieName, name, length + 1);
            s_moviePending = 1;
            return;
        }
        if (s_moviePlayer != nullptr)
            return;
        const std::string path = findMovie(name);
        if (path.empty())
            return;

        AppDelegate* delegate = AppDelegate::sharedDelegate();
        if (delegate != nullptr)
            delegate->startMovieView();

        s_moviePlayer = new Sdk::MPMoviePlayerController(path);
        ViewController* controller = delegate != nullptr ? delegate->getViewController() : nullptr;
        if (controller != nullptr)
        {
            Sdk::NSNotificationCenter& center = Sdk::NSNotificationCenter::defaultCenter();
            center.addObserver(controller, Sdk::kMPMoviePlayerPlaybackDidFinishNotification, s_moviePlayer,
                               [controller]() { controller->movieDidFinish(); });
            center.addObserver(controller, Sdk::kMPMoviePlayerPlaybackStateDidChangeNotification, s_moviePlayer,
                               [controller]() { controller->videoPlaybackStateChanged(); });
        }

        layOut(s_moviePlayer, name);
        paintBlack(s_moviePlayer->view());
        s_moviePlayer->backgroundView()->setBackgroundColor(0, 0, 0, 1);

        if (Sdk::UIView* parent = getMovieParentView())
            parent->addSubview(s_moviePlayer->view());
        s_moviePlayer->setFullscreen(false, true);
        s_moviePlayer->play();
    }

    bool isMoviePlaying() { return s_moviePlayer != nullptr; }

    void releaseMoviePlayer()
    {
        if (s_moviePlayer == nullptr)
            return;
        Sdk::MPMoviePlayerController* player = s_moviePlayer;
        s_moviePlayer = nullptr;
        // Registrations name the player as sender: none may outlive it.
        AppDelegate* delegate = AppDelegate::sharedDelegate();
        if (delegate != nullptr && delegate->getViewController() != nullptr)
        {
            Sdk::NSNotificationCenter& center = Sdk::NSNotificationCenter::defaultCenter();
            center.removeObserver(delegate->getViewController(), Sdk::kMPMoviePlayerPlaybackDidFinishNotification, player);
            center.removeObserver(delegate->getViewController(), Sdk::kMPMoviePlayerPlaybackStateDidChangeNotification,
                                  player);
        }
        delete player;
    }

    void stopMovie()
    {
        if (s_moviePlayer == nullptr)
            return;
        s_moviePlayer->stop();
        releaseMoviePlayer();
    }

    void onMovieFinished()
    {
        if (AppDelegate* delegate = AppDelegate::sharedDelegate())
            delegate->stopMovieView();
    }

    Sdk::MPMoviePlayerController* getMoviePlayer() { return s_moviePlayer; }

    void playPendingMovie()
    {
        if (s_moviePending == 0)
            return;
        s_moviePending = 0;
        char name[sizeof(s_pendingMovieName)];
        std::memcpy(name, s_pendingMovieName, sizeof(name));
        playMovie(name);
    }

    const char* getPendingMovieName() { return s_moviePending != 0 ? s_pendingMovieName : nullptr; }

    void resetMovies()
    {
        releaseMoviePlayer();
        s_moviePending = 0;
        s_pendingMovieName[0] = 0;
    }
}
