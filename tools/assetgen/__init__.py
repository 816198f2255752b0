"""Build-time generator of the app's pictures, sounds, songs, videos and fonts."""
