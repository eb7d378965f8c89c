// minigames/jigsaw.h — the jigsaw: a picture cut into slices that start on shuffled cells, each
// turned; the player swaps and turns them until every slice sits on its own cell upright.
// For the mini-games folder and its tests; the rest of the game starts it through
// Jigsaw_StartRandom (minigames/minigames.h).
#pragma once

#include "core/ref.h"

#include <string>
#include <vector>

class GUIBtn;
struct PlatImage;

inline constexpr int JSP_AREA_X = 299, JSP_AREA_Y = 66;      // the play area's corner, screen pixels
inline constexpr int JSP_AREA_W = 348, JSP_AREA_H = 464;
inline constexpr int JSP_THUMB_X = 61, JSP_THUMB_Y = 104;    // the whole picture as a thumbnail
inline constexpr int JSP_THUMB_W = 175, JSP_THUMB_H = 235;
inline constexpr int JSP_FRAME_X = 20, JSP_FRAME_Y = 4;      // where the frame image is drawn
inline constexpr int JSP_SKIP_X = 384, JSP_SKIP_Y = 541;     // the skip button
inline constexpr int JSP_PICTURES = 16;                      // jigsaw_image_00 .. 15
inline constexpr int JSP_SHINE_MS = 3000;                    // the solved picture shines, then ends
inline constexpr int JSP_KINDS = 4;                          // 1..4; any other plays as 1

class JSP_Slice : public Counted {
public:
    float       x_orig = 0, y_orig = 0, angle_orig = 0;      // its own place in the play area
    float       x_target = 0, y_target = 0, angle_target = 0;   // where the shuffle put it
    float       x_crt = 0, y_crt = 0, angle_crt = 0;         // where it is now, degrees
    PlatImage*  img = nullptr;                               // its piece of the picture, owned
    int         id = 0;                                      // creation number
    int         fixed = 0;                                   // on its own cell, upright

    ~JSP_Slice() override;
    static void CreateAll();
    static JSP_Slice* Create(int column, int row);
    static void ShuffleAll();
    static void DrawAll();
    virtual void Draw();
    static void UpdateAll();                                 // input of every slice, then completion
    static void RemoveAll();
    virtual void ActionClick();
    virtual void UpdateUI();
    virtual int  CheckFixed();
    virtual void CreateRectFx(int mode);                     // 2 adds sparks drifting inward

    int         InCell() const;                              // the pointer lies on the slice's cell
    void        Centre(int* cx, int* cy) const;
};

extern PlatImage* Jsp_Picture;
extern int      Jsp_NX, Jsp_NY;                              // columns and rows
extern int      Jsp_SliceW, Jsp_SliceH;                      // picture pixels of a slice
extern float    Jsp_ScaleX, Jsp_ScaleY;                      // picture to play area
extern float    Jsp_RotScaleX, Jsp_RotScaleY;                // a slice turned by 90 or 270 to its cell
extern float    Jsp_ThumbScaleX, Jsp_ThumbScaleY;
extern std::vector<std::vector<Ref<JSP_Slice>>>& Jsp_Slices;   // [column][row], walked column by column
extern JSP_Slice* Jsp_Selected;                              // nullptr: none
extern int      Jsp_Solved;
extern int      Jsp_EndTimer;                                // ms of shine left once solved
extern int      Jsp_NextId;
extern int      Jsp_ReturnMode;                              // the mode that started the jigsaw
extern PlatImage* img_jigsaw_frame;
extern GUIBtn*  Jigsaw_Buttons;                              // the skip button

// The grid of a kind: 1 2x4, 2 3x4, 3 3x5, 4 3x6, any other 2x4.
void    Jigsaw_KindGrid(int kind, int* columns, int* rows);
std::string Jigsaw_PicturePath(int n);
int     Jigsaw_Start(const std::string& path, int columns, int rows);   // 0: no usable picture                       // "./images/jigsaw/jigsaw_image_07.jpg"
// Cuts an already loaded picture (the jigsaw owns it from here) and enters the mode; 0, with a
// log line and the picture freed, when there is none or it is smaller than columns x rows pixels.
int     Jigsaw_StartWithPicture(PlatImage* picture, int columns, int rows);
int     Jigsaw_FixedCount();                                 // the dump's jigsaw_fixed=
int     Jigsaw_SliceCount();
void    Jigsaw_DrawBackdrop();                               // the frame's drawing without its input
// The first level's picture over the whole screen: the jigsaw's backdrop before any level made
// its background, and the sudoku's while its backdrop scene is missing.
void    MiniGame_DrawPlainBackdrop();
