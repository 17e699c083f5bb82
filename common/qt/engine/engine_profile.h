#pragma once

class QWebEngineProfile;

namespace gsk {

/** The browser engine's default profile, which the libraries in a process share, with its folders
 *  in the user's own as the kit found them: the engine would take them from the live environment,
 *  and a relative or missing variable there gives it a folder relative to the working folder or
 *  under the root folder. For a user without a data or cache folder, they lie in the kit's private
 *  temporary folder. UI thread. */
QWebEngineProfile* defaultEngineProfile();

}  // namespace gsk
