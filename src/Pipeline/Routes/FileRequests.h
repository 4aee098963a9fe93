#pragma once

#include "Tools/Files/FileResults.h"

/// Tells requests about the user's own photos and files from ordinary talk, by whole words.
namespace FileRequests {

bool isPhotoRequest(const QString& text);
bool isFileRequest(const QString& text);
FileOrganizerMode detectFileOrganizerMode(const QString& text);

/// The path that the request spells out ("tidy ~/Projects/Old Site now"), else the whole request.
QString target(const QString& text);

} // namespace FileRequests
