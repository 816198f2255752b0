# SPDX-License-Identifier: Apache-2.0
"""Build-time generator of the app's pictures, sounds, songs, videos and fonts."""
