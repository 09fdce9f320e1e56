# The Faces folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Faces/ChiefMark.cpp
    Faces/ChiefMark.h
    Faces/CompactFace.cpp
    Faces/CompactFace.h
    Faces/CompactFaceStyle.cpp
    Faces/CompactFaceStyle.h
    Faces/ConfirmedSwell.cpp
    Faces/ConfirmedSwell.h
    Faces/DoneFace.cpp
    Faces/DoneFace.h
    Faces/FaceItem.cpp
    Faces/FaceItem.h
    Faces/FaceMetrics.cpp
    Faces/FaceMetrics.h
    Faces/FacePainter.cpp
    Faces/FacePainter.h
    Faces/HelperMark.cpp
    Faces/HelperMark.h
    Faces/HelperShapeLook.cpp
    Faces/HelperShapeLook.h
    Faces/MeetDraw.cpp
    Faces/MeetDraw.h
    Faces/MeetTimeline.cpp
    Faces/MeetTimeline.h
    Faces/PausedFace.cpp
    Faces/PausedFace.h
    Faces/SVGPath.cpp
    Faces/SVGPath.h
)
list(APPEND VADIZIRO_QML
)
