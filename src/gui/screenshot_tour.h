// The screenshot tour: after start-up the program opens its main windows one by one
// (the peal list, the single peal, the Peal Details dialog, the chooser on persons, an
// analysis and its chart), saves a PNG picture of each into a folder and quits. The
// pictures of the user's guide are made so.
#pragma once

#include <QString>

namespace chimelog {
class CChimelogApp;
}

namespace chimelog::gui {

class QtPlatform;

void StartScreenshotTour(QtPlatform& platform, CChimelogApp& app, const QString& folder);

}  // namespace chimelog::gui
