// The installer's dialogs (130, 131, 132, 134) and icon 128, compiled from
// setup.krc at build time, and bitmap 133 (setup_picture.cpp). The program
// registers them once at start: RegisterSetupResources().
#pragma once

#include "platform/resource.h"

extern const ResourceModule setup_resources;

// Registers setup_resources and the module of the background picture.
void RegisterSetupResources();

namespace setup_ids {
constexpr unsigned kIcon = 128;
constexpr unsigned kPicture = 133;
constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 1024;

// Dialog 134, the launcher.
constexpr unsigned kLaunchDialog = 134;
constexpr int kDemoButton = 1010;
constexpr int kInstallButton = 1012;
constexpr int kPdfButton = 3;

// Dialog 131, the agreement.
constexpr unsigned kAgreeDialog = 131;
constexpr int kTermsEdit = 1004;

// Dialog 130, the components: the check boxes in the order of the flags.
constexpr unsigned kComponentDialog = 130;
constexpr int kComponentBoxes[] = {1000, 1003, 1005, 1001, 1007, 1008, 1006};
constexpr int kTargetEdit = 1004;

// Dialog 132, the progress of the installation.
constexpr unsigned kProgressDialog = 132;
constexpr int kStepMarks[] = {956, 957, 959, 960, 961, 962, 963, 964};
constexpr int kStatusLine = 888;
constexpr int kProgressBar = 1008;
}  // namespace setup_ids
