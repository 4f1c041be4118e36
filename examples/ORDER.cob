      * ORDER: an order entry screen in a COBOL program of your own.
      *
      * It reads the screen image file ORDER.SIF, which FENTAK wrote
      * from the form ORDER.SCR, with the file routines and draws it
      * with __SCR_DISPLAY_WINDOW; it draws the hint window whose tables
      * HOBLIN wrote from HINT.SCR into HINT.WSS (copied in below); it
      * lets the user type a customer name with the field input
      * __KEY-READ-STRING, waits for one more key and ends.
      *
      * After each call that can fail it tests RETURN-CODE first: a call
      * that does not fit (an item too short, an argument missing, no
      * terminal for a key) changes nothing and hands back 91, 92 or 93,
      * and leaves FILE-STATUS as it was.  The program then says on its
      * error output which call failed, and ends with that code.  Once
      * the routines have taken the terminal, that line goes to their
      * screen and is gone when the terminal is given back: run it as
      * ./ORDER 2>ORDER.ERR to keep it (the exit status tells the code
      * as well).  Every routine's arguments and RETURN-CODEs:
      * docs/ROUTINES.md.
      *
      * Compile it in this folder, and run it in a terminal:
      *     /path/to/quorvane/scripts/cobc.sh ORDER.cob
      *     ./ORDER
       IDENTIFICATION DIVISION.
       PROGRAM-ID. ORDER.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
      * The screen image file holds one window: row, column, width and
      * height (one byte each, 0-based), then its cells, character and
      * attribute, row after row.
       01  SIF-NAME                 PIC X(70) VALUE "ORDER.SIF".
       01  SIF-RECORD.
           05  SIF-ROW              PIC 9(2) COMP.
           05  SIF-COLUMN           PIC 9(2) COMP.
           05  SIF-WIDTH            PIC 9(2) COMP.
           05  SIF-HEIGHT           PIC 9(2) COMP.
           05  SIF-CELLS            PIC X(4000).
       01  SIF-HANDLE               PIC 9(4) COMP.
       01  READ-ONLY                PIC 9(2) COMP VALUE 0.
       01  FILE-STATUS              PIC 9(2) COMP.
       01  RECORD-SIZE              PIC 9(4) COMP VALUE 4004.
       01  BYTES-READ               PIC 9(4) COMP.

      * The hint window: its place and size, then its cells.
           COPY "HINT.WSS".

      * The customer field of the order screen, and how it is edited.
       01  FIELD-ROW                PIC 9(2) COMP VALUE 4.
       01  FIELD-COLUMN             PIC 9(2) COMP VALUE 24.
       01  FIELD-LENGTH             PIC 9(2) COMP VALUE 20.
       01  CURSOR-OFFSET            PIC 9(2) COMP VALUE 0.
       01  EDIT-ATTRIBUTE           PIC X VALUE X"70".
       01  SHOW-BEFORE              PIC X VALUE "Y".
       01  SHOW-AFTER               PIC X VALUE "Y".
       01  AFTER-ATTRIBUTE          PIC X VALUE X"1E".
       01  TERMINATING-KEY          PIC XX.
       01  CUSTOMER-NAME            PIC X(20) VALUE SPACES.

       01  ANY-KEY                  PIC XX.
       01  PAGE-ZERO                PIC 9(2) COMP VALUE 0.
       01  TOP-ROW                  PIC 9(2) COMP VALUE 0.
       01  LEFT-COLUMN              PIC 9(2) COMP VALUE 0.

      * The routine whose RETURN-CODE was not 0, and that code.
       01  FAILED-CALL              PIC X(30).
       01  FAILED-CODE              PIC 99.

       PROCEDURE DIVISION.
       MAIN.
           PERFORM READ-SCREEN-IMAGE
           CALL "__SCR_DISPLAY_WINDOW" USING SIF-ROW SIF-COLUMN
               SIF-WIDTH SIF-HEIGHT SIF-CELLS
           IF RETURN-CODE NOT = 0
               MOVE "__SCR_DISPLAY_WINDOW" TO FAILED-CALL
               PERFORM STOP-ON-FAILED-CALL
           END-IF
           CALL "__SCR_DISPLAY_WINDOW" USING HINT-WINDOW-LINE
               HINT-WINDOW-COL HINT-WINDOW-LEN HINT-WINDOW-DEPTH
               HINT-WINDOW-DATA
           IF RETURN-CODE NOT = 0
               MOVE "__SCR_DISPLAY_WINDOW" TO FAILED-CALL
               PERFORM STOP-ON-FAILED-CALL
           END-IF
           CALL "__KEY-READ-STRING" USING FIELD-ROW FIELD-COLUMN
               FIELD-LENGTH CURSOR-OFFSET EDIT-ATTRIBUTE SHOW-BEFORE
               SHOW-AFTER AFTER-ATTRIBUTE TERMINATING-KEY
               CUSTOMER-NAME
           IF RETURN-CODE NOT = 0
               MOVE "__KEY-READ-STRING" TO FAILED-CALL
               PERFORM STOP-ON-FAILED-CALL
           END-IF
           CALL "__KEY_READ_CHAR_W_NE_N132" USING ANY-KEY
           IF RETURN-CODE NOT = 0
               MOVE "__KEY_READ_CHAR_W_NE_N132" TO FAILED-CALL
               PERFORM STOP-ON-FAILED-CALL
           END-IF
      * A clean screen, the cursor at the top: the terminal is given
      * back as it was when the program ends.  A routine without
      * arguments always hands back 0.
           CALL "__SCR_CLEAR_SCREEN"
           CALL "__VID_SET_CURSOR_POS" USING PAGE-ZERO TOP-ROW
               LEFT-COLUMN
           IF RETURN-CODE NOT = 0
               MOVE "__VID_SET_CURSOR_POS" TO FAILED-CALL
               PERFORM STOP-ON-FAILED-CALL
           END-IF
           MOVE 0 TO RETURN-CODE
           STOP RUN.

      * The whole file in one block read: it is at most 4004 bytes, the
      * window's four numbers and its cells.
       READ-SCREEN-IMAGE.
           CALL "__FLE_OPEN_FILE" USING SIF-NAME READ-ONLY SIF-HANDLE
               FILE-STATUS
           IF RETURN-CODE NOT = 0
               MOVE "__FLE_OPEN_FILE" TO FAILED-CALL
               PERFORM STOP-ON-FAILED-CALL
           END-IF
           IF FILE-STATUS NOT = 0
               DISPLAY "ORDER.SIF cannot be opened: DOS error "
                   FILE-STATUS UPON SYSERR
               MOVE 1 TO RETURN-CODE
               STOP RUN
           END-IF
           CALL "__FLE_READ_FILE2" USING SIF-HANDLE RECORD-SIZE
               BYTES-READ FILE-STATUS SIF-RECORD
           IF RETURN-CODE NOT = 0
               MOVE "__FLE_READ_FILE2" TO FAILED-CALL
               PERFORM STOP-ON-FAILED-CALL
           END-IF
           IF FILE-STATUS NOT = 0
              OR BYTES-READ < 4 + 2 * SIF-WIDTH * SIF-HEIGHT
               DISPLAY "ORDER.SIF cannot be read whole." UPON SYSERR
               MOVE 1 TO RETURN-CODE
               STOP RUN
           END-IF
           CALL "__FLE_CLOSE_FILE" USING SIF-HANDLE FILE-STATUS
           IF RETURN-CODE NOT = 0
               MOVE "__FLE_CLOSE_FILE" TO FAILED-CALL
               PERFORM STOP-ON-FAILED-CALL
           END-IF.

      * The exit status is the RETURN-CODE of the call that failed.
       STOP-ON-FAILED-CALL.
           MOVE RETURN-CODE TO FAILED-CODE
           DISPLAY "ORDER: " FUNCTION TRIM(FAILED-CALL)
               " handed back RETURN-CODE " FAILED-CODE UPON SYSERR
           STOP RUN.
